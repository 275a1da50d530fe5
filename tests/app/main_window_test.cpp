// The main window as the user meets it: its named parts, the picture from the command line,
// the status line after success and failure, drops and the zoom chosen for a new picture.
#include "app/main_window.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "app/folder_browser.h"
#include "app/image_view.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_window.h"
#include "tools/tool_windows.h"

namespace {

// Writes a solid picture of the given "WxH" size and colour with ImageMagick. qFatal ends the
// whole run, not just one test.
std::string Picture(const TempDir& dir, const std::string& name, const std::string& size,
                    const std::string& colour) {
    const std::string path = dir.File(name);
    if (RunProgram({"convert", "-size", size, "xc:" + colour, path}) != 0)
        qFatal("convert could not write %s", name.c_str());
    return path;
}

// Finds a descendant by object name, as a QWidget unless asked otherwise. It aborts when the part
// is absent, so callers may dereference the result.
template <typename T = QWidget>
T* Part(QWidget& form, const char* name) {
    T* part = form.findChild<T*>(name);
    if (!part) qFatal("no part named %s", name);
    return part;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void HasEveryNamedPartAndTheToolWindows() {
        MainWindow form({});
        form.setWindowTitle(form.windowTitle());
        QCOMPARE(form.windowTitle(), QString("Kez's Viewer"));
        // With no system frame, the title, close, minimise and maximise parts below stand in for
        // it.
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        for (const char* name :
             {"TitlePanel", "CloseButton", "MinimiseButton", "MaximiseButton", "Toolbar",
              "SaveAsButton", "OpenButton", "ImageView", "StatusPanel", "ResolutionLabel",
              "FormatLabel", "GridGrip", "StatusGrip"})
            Part(form, name);
        // Exactly 15 tool windows, each with its own title panel and each hidden until asked for.
        const auto tools = CreateToolWindows(&form);
        QCOMPARE(int(tools.size()), 15);
        for (ToolWindow* tool : tools) {
            QVERIFY(tool->findChild<QWidget*>("TitlePanel"));
            QVERIFY(!tool->isVisible());
        }
        // Save As stays disabled while no picture is open.
        QVERIFY(!Part<QToolButton>(form, "SaveAsButton")->isEnabled());
    }

    void CommandLinePictureOpensWhenShown() {
        TempDir dir;
        // The picture is far wider than the 800-pixel window, which makes the unchanged 100 % zoom
        // below meaningful.
        const std::string png = Picture(dir, "start.png", "3000x20", "red");
        MainWindow form({QString::fromStdString(png)});
        form.resize(800, 600);
        form.show();
        // The file opens only once the window is shown, so the labels are read after it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(Part<QLabel>(form, "StatusCaption")->text(), QString("start.png"));
        QCOMPARE(Part<QLabel>(form, "FormatLabel")->text(), QString("PNG Image"));
        // Opened from the command line the zoom is not adjusted: 100 %.
        QCOMPARE(Part<QLabel>(form, "ResolutionLabel")->text(), QString("3000x20, 100%"));
        QVERIFY(Part<QToolButton>(form, "SaveAsButton")->isEnabled());
    }

    void FailureShowsTheMessageInRed() {
        TempDir dir;
        // A path in an empty temporary folder, so the file surely does not exist.
        MainWindow form({QString::fromStdString(dir.File("gone.koa"))});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* caption = Part<QLabel>(form, "StatusCaption");
        QCOMPARE(caption->text(), QString("File \"gone.koa\" does not exist"));
        // Red marks an error, while the resolution is cleared and Save As stays off.
        QVERIFY(caption->styleSheet().contains("#ff0000"));
        QVERIFY(Part<QLabel>(form, "ResolutionLabel")->text().isEmpty());
        QVERIFY(!Part<QToolButton>(form, "SaveAsButton")->isEnabled());
    }

    void DropOpensOnlyTheFirstFileAndFitsTheZoom() {
        TempDir dir;
        const std::string big = Picture(dir, "big.png", "4000x3000", "blue");
        const std::string other = Picture(dir, "other.png", "10x10", "red");
        MainWindow form({});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The viewport and the view are both sized, so the fit is worked out against 1000 x 600
        // whatever the window layout.
        form.View()->viewport()->resize(1000, 600);
        form.View()->resize(1000, 600);
        // Two files are dropped, but the status names only the first.
        form.FilesDropped({QUrl::fromLocalFile(QString::fromStdString(big)),
                           QUrl::fromLocalFile(QString::fromStdString(other))});
        QCOMPARE(form.Pipeline().StatusText(), QString("big.png"));
        QCOMPARE(form.Pipeline().CurrentFile(), QString::fromStdString(big));
        // 4000 x 3000 in a 1000 x 600 view: 20 %, the largest step that fits.
        QCOMPARE(Part<QLabel>(form, "ResolutionLabel")->text(), QString("4000x3000, 20%"));
        // 1000 / 4000 = 0.25 and 600 / 3000 = 0.2, so the height limits the zoom to 0.2 exactly.
        QCOMPARE(form.View()->Scale(), 0.2);
    }

    // "kezview FOLDER": the folder's first picture that opens, with the thumbnail grid.
    void FolderOnTheCommandLineShowsItsFirstPictureAndGrid() {
        TempDir dir;
        // The text file comes first by name but is not a picture, so it is passed over.
        dir.Write("0-notes.txt", std::string("not a picture"));
        Picture(dir, "b.png", "8x8", "red");
        // "A.png" comes before "b.png" whether names are compared by code unit or without case.
        Picture(dir, "A.png", "9x9", "blue");
        MainWindow form({QString::fromStdString(dir.Path())});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Pipeline().StatusText(), QString("A.png"));
        QVERIFY(form.Browser()->GridShown());
    }

    // --help and --version answer without a display; unknown options are usage errors, and a
    // missing display is one line and status 1, not a crash.
    void CommandLineWithoutAWindow() {
        TempDir dir;
        const std::string out = dir.File("out.txt"), err = dir.File("err.txt");
        // Reads a whole output file back as text.
        const auto text = [](const std::string& file) {
            const auto bytes = ReadWholeFile(file);
            return std::string(bytes.begin(), bytes.end());
        };
        // Clears both display variables and forces the xcb platform, so kezview cannot reach a
        // display. Output and errors go to the two files.
        const auto run = [&](const std::vector<std::string>& arguments) {
            std::vector<std::string> command = {
                "env",       "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb",
                KEZVIEW_PATH};
            command.insert(command.end(), arguments.begin(), arguments.end());
            return RunProgram(command, out, err);
        };
        QCOMPARE(run({"--help"}), 0);
        QVERIFY(text(out).starts_with("Usage: kezview"));
        QCOMPARE(run({"--version"}), 0);
        QVERIFY(text(out).starts_with("kezview "));
        QVERIFY(text(out).find("Qt 6.") != std::string::npos);
        // An unknown option is refused with status 2 before any display is sought.
        QCOMPARE(run({"--bogus", "pic.png"}), 2);
        QVERIFY(text(err).starts_with("kezview: unknown option --bogus\n"));
        // A normal start with no display fails with status 1.
        QCOMPARE(run({"pic.png"}), 1);
        const std::string message = text(err);
        QVERIFY2(message.starts_with("kezview: there is no display"), message.c_str());
        // The message must be a single line.
        QCOMPARE(std::count(message.begin(), message.end(), '\n'), 1L);
    }
};

// A full QApplication, since widgets are created.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
