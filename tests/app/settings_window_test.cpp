// The settings file seen from the window: defaults without a file, what is written at close,
// the theme, the "Open with" menus and the programs they start.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/logic/ini_file.h"
#include "app/main_window.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// Converts a std::string path into a QString.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Reads the whole file into a string; the tests poll it until a started program has written its
// arguments.
std::string Text(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// A private configuration folder for each test, and the settings file in it.
struct SettingsFixture {
    TempDir dir;
    // Pointing XDG_CONFIG_HOME at this fixture's folder replaces the previous test's value. The
    // window must be built after the fixture, since the settings path checked at 615 is taken from
    // this variable.
    SettingsFixture() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.File("config"))); }
    std::string File() const { return dir.File("config/KezsViewer/KezsViewer.ini"); }
    void Write(const std::string& text) const {
        // The folder is made first, so the settings file can be written into it.
        QDir().mkpath(Q(dir.File("config/KezsViewer")));
        dir.Write("config/KezsViewer/KezsViewer.ini", text);
    }
    // A script that writes its arguments, each in <>, to `output`.
    std::string Program(const std::string& name, const std::string& output) const {
        // The script prints each argument inside <> into `output`. A name with spaces or quotes
        // then shows as one "<...>" pair only if it arrived as a single argument.
        const std::string path =
            dir.Write(name, "#!/bin/sh\nfor a in \"$@\"; do printf '<%s>' \"$a\"; done > \"" +
                                output + "\"\n");
        // Read and execute for the owner only, which is enough for the window to accept the script
        // as a program.
        QFile::setPermissions(Q(path), QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }
};

// Separators become "-" so the layout of a whole menu can be compared as one list.
QStringList Captions(QMenu* menu) {
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << (action->isSeparator() ? "-" : action->text());
    return captions;
}

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void NoFileGivesTheDefaultsAndCloseWritesThem() {
        SettingsFixture fixture;
        MainWindow form({});
        QCOMPARE(form.SettingsPath(), Q(fixture.File()));
        QVERIFY(form.findChild<QAction*>("StatusBarItem")->isChecked());
        QVERIFY(form.findChild<QAction*>("ToolbarItem")->isChecked());
        QVERIFY(!form.findChild<QAction*>("AntialiasingItem")->isChecked());
        QCOMPARE(form.Settings().theme, QString("SM"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Turns the status bar off, so the value written at close differs from the default.
        form.ToggleStatusBar();
        QVERIFY(form.close());
        IniFile saved;
        QVERIFY(saved.Load(Q(fixture.File())));
        QCOMPARE(saved.Value("KezsViewer", "Statusbar"), QString("0"));
        QCOMPARE(saved.Value("KezsViewer", "Toolbar"), QString("1"));
        QCOMPARE(saved.Value("KezsViewer", "AntialisingOnZoom"), QString("0"));
        QCOMPARE(saved.Value("KezsViewer", "Theme"), QString("SM"));
        // The next window starts as this one ended.
        MainWindow next({});
        QVERIFY(!next.findChild<QAction*>("StatusBarItem")->isChecked());
    }

    void UnknownThemeBecomesSmallWhiteAndIsWrittenBack() {
        SettingsFixture fixture;
        // XY matches no theme.
        fixture.Write("[KezsViewer]\nTheme=XY\nAntialisingOnZoom=1\n");
        MainWindow form({});
        QCOMPARE(form.Settings().theme, QString("SM"));
        QAction* smallWhite = nullptr;
        for (QAction* item : form.findChild<QMenu*>("ThemeMenu")->actions())
            if (item->text() == "Small White") smallWhite = item;
        QVERIFY(smallWhite && smallWhite->isChecked());
        QVERIFY(form.findChild<QAction*>("AntialiasingItem")->isChecked());
        // A theme item changes the colours and ticks at once.
        form.SetTheme("VI");
        QVERIFY(!smallWhite->isChecked());
        // QColor::name gives the "#rrggbb" form that the style sheet is searched for.
        QVERIFY(form.styleSheet().contains(QColor(126, 88, 194).name()));
        const int big = form.findChild<QToolButton*>("OpenButton")->iconSize().width();
        form.SetTheme("SM");
        // The SM theme uses smaller toolbar icons than VI.
        QVERIFY(form.findChild<QToolButton*>("OpenButton")->iconSize().width() < big);
        QVERIFY(form.close());
        IniFile saved;
        QVERIFY(saved.Load(Q(fixture.File())));
        // Closing writes SM back, replacing the unknown XY.
        QCOMPARE(saved.Value("KezsViewer", "Theme"), QString("SM"));
    }

    // Programs of the file come in file order; the same program added twice gives two items in
    // each menu and two keys.
    void CustomProgramsMakeMenuItemsAndKeys() {
        SettingsFixture fixture;
        // CR LF line ends. Program10 comes between 1 and 2, so order follows the file, not the
        // numbers. Foo with an empty value still counts as a program.
        fixture.Write(
            "[CustomEditors]\r\nProgram1=/usr/bin/gimp\r\nProgram10=C:\\x y\\a,b.exe\r\n"
            "Program2=/opt/viewer.sh\r\nFoo=\r\n");
        MainWindow form({});
        QMenu* openWith = form.findChild<QMenu*>("OpenWithMenu");
        QMenu* openAsBmp = form.findChild<QMenu*>("OpenAsBmpWithMenu");
        // Each caption uses the file's base name without its extension: "/usr/bin/gimp" gives
        // "gimp", "C:\x y\a,b.exe" gives "a,b", and the empty value gives "Open with ".
        const QStringList expected = {
            "Associated Program", "Associated Editor", "-", "Open with gimp", "Open with a,b",
            "Open with viewer",   "Open with ",        "-", "Add Program"};
        QCOMPARE(Captions(openWith), expected);
        QCOMPARE(Captions(openAsBmp), expected);
        // The output file is never written, because the program is only added and never started.
        const std::string program = fixture.Program("editor.sh", fixture.dir.File("unused"));
        form.SetProgramProvider([&] { return Q(program); });
        form.AddProgramFromDialog();
        // Adding the same program twice is not merged into one item.
        form.AddProgramFromDialog();
        QCOMPARE(Captions(openWith).count("Open with editor"), 2);
        QCOMPARE(Captions(openAsBmp).count("Open with editor"), 2);
        QVERIFY(form.close());
        IniFile saved;
        QVERIFY(saved.Load(Q(fixture.File())));
        const auto programs = saved.Entries("CustomEditors");
        // After Program1 to Program4, the two added programs are written as Program5 and Program6,
        // and the old Program10 becomes Program2.
        QCOMPARE(int(programs.size()), 6);  // the four read, renumbered, and the two added
        QCOMPARE(saved.Value("CustomEditors", "Program5"), Q(program));
        QCOMPARE(saved.Value("CustomEditors", "Program6"), Q(program));
        QCOMPARE(saved.Value("CustomEditors", "Program2"), QString("C:\\x y\\a,b.exe"));
    }

    void NotAProgramIsRefused() {
        SettingsFixture fixture;
        MainWindow form({});
        const std::string text = fixture.dir.Write("notes.txt", std::string("text"));
        form.SetProgramProvider([&] { return Q(text); });
        QString message;
        // If no box comes up, the message stays empty and the comparison below fails.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            message = box->text();
            box->accept();
        });
        form.AddProgramFromDialog();
        QCOMPARE(message, QString("\"notes.txt\" is not a program"));
        QVERIFY(!Captions(form.findChild<QMenu*>("OpenWithMenu")).contains("Open with notes"));
    }

    // A settings file that cannot be written: a message, the window closes, nothing harmed.
    void UnwritableFileIsReportedAndTheWindowCloses() {
        SettingsFixture fixture;
        // A folder stands where the settings file should be, so writing it must fail; the folder
        // inside it must survive the attempt.
        QVERIFY(QDir().mkpath(Q(fixture.File() + "/kept")));
        MainWindow form({});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QString message;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            message = box->text();
            box->accept();
        });
        // The window still closes even though saving the settings failed.
        QVERIFY(form.close());
        QCOMPARE(message, "Could not save settings: " + Q(fixture.File()));
        QVERIFY(QFileInfo(Q(fixture.File() + "/kept")).isDir());
    }

    // The user's program gets the shown file, or a temporary bitmap of the picture, as one
    // argument, whatever the file's name holds.
    void CustomProgramsGetTheFileOrATemporaryBitmap() {
        SettingsFixture fixture;
        // If the name ever went through a shell, $(touch z) would create a file z; the check at
        // 741 shows it did not.
        const std::string picture = fixture.dir.File("a \"b\" $(touch z).png");
        QCOMPARE(RunProgram({"convert", "-size", "4x3", "xc:#336699", picture}), 0);
        const std::string output = fixture.dir.File("arguments");
        const std::string program = fixture.Program("show.sh", output);
        MainWindow form({});
        form.AddCustomProgram(Q(program));
        // No picture shown: one empty argument.
        form.OpenWithCustom(0, false);
        // The program runs on its own, so QTRY polls until its output shows up.
        QTRY_COMPARE(Text(output), std::string("<>"));
        QVERIFY(form.Pipeline().OpenImage(Q(picture), true));
        form.OpenWithCustom(0, false);
        QTRY_COMPARE(Text(output), "<" + picture + ">");
        QVERIFY(!QFile::exists(Q(fixture.dir.File("z"))));
        // Passing true hands over a temporary bitmap instead of the shown file.
        form.OpenWithCustom(0, true);
        QTRY_VERIFY(Text(output).find("TmpBmp_") != std::string::npos);
        // Strips the surrounding < and > to get the bitmap's path.
        const std::string bitmap = Text(output).substr(1, Text(output).size() - 2);
        TQBitmap expected, peer;
        QVERIFY(PeerDecode(picture, expected));
        QVERIFY(PeerDecode(bitmap, peer));
        // An empty string means ImageMagick decodes the original and the temporary bitmap to the
        // same pixels.
        QCOMPARE(FirstDifference(expected, peer), std::string());
        // The test removes the temporary bitmap itself, so it does not stay behind in the
        // temporary folder.
        QFile::remove(Q(bitmap));
    }

    // "Associated Program" hands the file to the program the desktop associates with its type.
    void AssociatedProgramIsTheDesktopsHandler() {
        if (!HaveProgram("xdg-open")) QSKIP("xdg-open is not installed");
        SettingsFixture fixture;
        const std::string output = fixture.dir.File("handled");
        const std::string handler = fixture.Program("handler.sh", output);
        // The handler's desktop entry and the default-application list are written under this
        // fixture's data and config folders.
        QDir().mkpath(Q(fixture.dir.File("data/applications")));
        QDir().mkpath(Q(fixture.dir.File("config")));
        // The entry runs the handler script with the file as %f for image/png, and mimeapps.list
        // makes it the default handler for that type.
        fixture.dir.Write("data/applications/kez-test-handler.desktop",
                          "[Desktop Entry]\nType=Application\nName=Test handler\nExec=" + handler +
                              " %f\nMimeType=image/png;\n");
        fixture.dir.Write(
            "config/mimeapps.list",
            std::string("[Default Applications]\nimage/png=kez-test-handler.desktop\n"));
        // XDG_DATA_HOME lets the desktop entry be found, while the config folder is the one the
        // fixture already exported.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(fixture.dir.File("data")));
        qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
        // xdg-open looks at the desktop's handlers only when it sees a display; the window
        // itself runs offscreen and never connects to it.
        qputenv("DISPLAY", ":99");
        const std::string picture = fixture.dir.File("shown.png");
        QCOMPARE(RunProgram({"convert", "-size", "2x2", "xc:red", picture}), 0);
        MainWindow form({});
        QVERIFY(form.Pipeline().OpenImage(Q(picture), true));
        form.OpenWithAssociated(false, false);
        // The timeout is raised to 10 seconds, from QTRY's default of 5, because the handler is
        // reached through xdg-open.
        QTRY_COMPARE_WITH_TIMEOUT(Text(output), "<" + picture + ">", 10000);
    }
};

// The window tests need a full QApplication.
QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
