// "Convert file" and "ASCII Art" from the main menu: the dialogs' filters, the program written
// beside the picture, the message for every refusal with nothing written, and the ASCII art
// written off the window's thread from the picture shown when it started.
#include "app/conversion_tools.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "app/main_window.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "writers/executables/conversions.h"

namespace {

namespace fs = std::filesystem;

// Turns the std::string paths that TempDir hands out into the QString that the window and its
// tools take.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Closes every message box that comes up while it lives, remembering their texts.
class MessageBoxCatcher {
  public:
    // The timer fires from whatever event loop is running, including the one a modal box's exec()
    // runs, so a box raised inside a triggered item is read and closed while that call is still
    // running.
    MessageBoxCatcher() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Only a modal QMessageBox counts: any other modal widget is left open, and a tick
            // with no modal widget does nothing.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->close();
            }
        });
        timer_.start();
    }
    // Texts of the closed boxes in the order they appeared; an empty list means no message came up
    // at all.
    QStringList texts;

  private:
    // Owned by the catcher, so the polling stops when the catcher goes out of scope and the lambda
    // never runs after the object it captures is gone.
    QTimer timer_;
};

// Lists only the entries directly inside the folder, subfolders included, sorted so that
// comparisons do not depend on the directory's order.
std::vector<std::string> Names(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Searches every action under the main menu by object name; a missing name aborts the whole run
// with qFatal instead of failing one check.
QAction* Item(MainWindow& form, const char* name) {
    auto* item = form.MainMenu()->findChild<QAction*>(name);
    if (!item) qFatal("no menu item %s", name);
    return item;
}

// Opens a picture of the given pixels (ImageMagick colours, left to right) in the window.
void ShowPicture(MainWindow& form, const TempDir& dir, const std::string& name,
                 const std::vector<std::string>& colours) {
    // Each colour adds its own 1x1 image and +append joins them side by side, so {"black",
    // "rgb(128,128,128)", "white"} gives a 3x1 picture.
    std::vector<std::string> arguments = {"convert"};
    for (const std::string& colour : colours) {
        arguments.insert(arguments.end(), {"-size", "1x1", "xc:" + colour});
    }
    arguments.insert(arguments.end(), {"+append", dir.File(name)});
    if (RunProgram(arguments) != 0) qFatal("convert failed");
    // A failed convert or a picture that does not open aborts the run, since every later check
    // depends on the picture being shown.
    if (!form.Pipeline().OpenImage(Q(dir.File(name)), true)) qFatal("picture did not open");
}

}  // namespace

class ConversionToolsTest : public QObject {
    Q_OBJECT

  private slots:
    void MenuOffersTheConversionsAndAsciiArt() {
        MainWindow form({});
        QMenu* convert = form.Conversions()->ConvertFileMenu();
        QCOMPARE(convert->menuAction()->text(), QString("Convert file"));
        QVERIFY(form.MainMenu()->actions().contains(convert->menuAction()));
        QStringList captions;
        for (QAction* item : convert->actions()) captions << item->text();
        QCOMPARE(captions, QStringList({".KOA to C64 Multicolor .PRG",
                                        ".ART to C64 Multicolor .PRG", ".GR8 to Atari .XEX"}));
        // ASCII Art needs a picture.
        QAction* asciiArt = Item(form, "AsciiArtItem");
        QCOMPARE(asciiArt->text(), QString("ASCII Art"));
        // The item's enabled state is checked right after the menu's aboutToShow is emitted by
        // hand, once before and once after a picture is open, without opening the menu.
        emit form.MainMenu()->aboutToShow();
        QVERIFY(!asciiArt->isEnabled());
        TempDir dir;
        ShowPicture(form, dir, "one.png", {"red"});
        emit form.MainMenu()->aboutToShow();
        QVERIFY(asciiArt->isEnabled());
    }

    void ConversionWritesTheProgramBesideThePicture() {
        // Each case pairs a menu item with an input of the size its conversion accepts, the filter
        // its open dialog must offer, and the byte count of the program it writes; the input bytes
        // are all 'k'.
        const struct {
            const char* item;
            const char* input;
            int size;
            const char* filter;
            const char* output;
            int outputSize;
        } cases[] = {
            {"KoalaToPrgItem", "pic.koa", 10003, "KOA - Koala Painter (*.koa *.KOA)", "pic.prg",
             16146},
            {"ArtStudioToPrgItem", "pic.ART", 9003, "ART - Art Studio (*.art *.ART)", "pic.prg",
             9087},
            {"Gr8ToXexItem", "pic.gr8", 7680, "GR8 - Atari Screen 8 (*.gr8 *.GR8)", "pic.xex",
             8347},
        };
        for (const auto& c : cases) {
            TempDir dir;
            MainWindow form({});
            const std::string input = dir.Write(c.input, std::string(std::size_t(c.size), 'k'));
            QString filter;
            // Replaces the open dialog: records the filter offered and answers with the input just
            // written, so no dialog comes up.
            form.Conversions()->SetOpenNameProvider([&](const QString& offered) {
                filter = offered;
                return Q(input);
            });
            MessageBoxCatcher messages;
            Item(form, c.item)->trigger();
            // The conversion's own filter comes first and the catch-all second, joined by ";;" as
            // Qt file dialogs expect.
            QCOMPARE(filter, QString(c.filter) + ";;All files (*)");
            QCOMPARE(messages.texts, QStringList());
            // The output goes beside the input under the same base name with the target's
            // extension: pic.koa gives pic.prg of 16146 bytes.
            QCOMPARE(int(ReadWholeFile(dir.File(c.output)).size()), c.outputSize);
        }
    }

    // Sizes one below or above the accepted one (10002 and 10004 against 10003 for .KOA) are
    // refused; each refusal must show exactly its message and leave the folder holding only the
    // untouched input.
    void RefusalsShowTheirMessageAndWriteNothing() {
        const struct {
            const char* item;
            const char* input;
            int size;
            const char* message;
        } cases[] = {
            {"KoalaToPrgItem", "pic.koa", 10002, "Input file is not a valid .KOA image"},
            {"KoalaToPrgItem", "pic.koa", 10004, "Input file is not a valid .KOA image"},
            {"ArtStudioToPrgItem", "pic.art", 9002, "Input file is not a valid .ART image"},
            {"Gr8ToXexItem", "pic.gr8", 7679, "Input file is not a valid .GR8 image"},
            // Chosen through "All files": the program would take the input's place.
            {"KoalaToPrgItem", "pic.prg", 10003, "The output would replace the input file"},
        };
        for (const auto& c : cases) {
            TempDir dir;
            MainWindow form({});
            const std::string input = dir.Write(c.input, std::string(std::size_t(c.size), 'k'));
            form.Conversions()->SetOpenNameProvider([&](const QString&) { return Q(input); });
            MessageBoxCatcher messages;
            Item(form, c.item)->trigger();
            QCOMPARE(messages.texts, QStringList(c.message));
            // No output and no leftover file: the folder still holds only the input.
            QCOMPARE(Names(dir), std::vector<std::string>{c.input});
            QCOMPARE(int(ReadWholeFile(input).size()), c.size);
        }
    }

    void UnreadableInputOrUnwritableOutputIsReported() {
        TempDir dir;
        MainWindow form({});
        // A folder already named taken.prg sits where the program would go, so writing the output
        // fails.
        fs::create_directory(dir.File("taken.prg"));
        const std::string input = dir.Write("taken.koa", std::string(10003, 'k'));
        MessageBoxCatcher messages;
        // Called directly, without the open dialog, once with the input beside the blocking folder
        // and once with a file that does not exist.
        form.Conversions()->ConvertFile(*FindKoala(), Q(input));
        form.Conversions()->ConvertFile(*FindKoala(), Q(dir.File("missing.koa")));
        QCOMPARE(messages.texts.size(), 2);
        // The exact wording of the write error is not fixed here, only that it names the blocked
        // output.
        QVERIFY2(messages.texts[0].contains("taken.prg"), qPrintable(messages.texts[0]));
        QCOMPARE(messages.texts[1], "Cannot open file \"" + Q(dir.File("missing.koa")) + "\"");
        // The failed write leaves the blocking folder and the input as they were.
        QCOMPARE(Names(dir), (std::vector<std::string>{"taken.koa", "taken.prg"}));
        // A cancelled dialog does nothing.
        form.Conversions()->SetOpenNameProvider([](const QString&) { return QString(); });
        Item(form, "KoalaToPrgItem")->trigger();
        QCOMPARE(messages.texts.size(), 2);
    }

    // The export works on a copy: a picture opened meanwhile does not reach the file.
    void AsciiArtIsWrittenOffThreadFromThePictureShown() {
        TempDir dir;
        MainWindow form({});
        ShowPicture(form, dir, "three.png", {"black", "rgb(128,128,128)", "white"});
        ConversionTools& tools = *form.Conversions();
        // The save dialog answers art.asc, yet the file checked is art.txt and art.asc must not
        // appear: the export writes under the .txt extension.
        tools.SetSaveNameProvider([&] { return Q(dir.File("art.asc")); });
        // The signal's first argument is the error text; an empty string means the file was
        // written.
        QSignalSpy finished(&tools, &ConversionTools::AsciiArtFinished);
        MessageBoxCatcher messages;
        Item(form, "AsciiArtItem")->trigger();
        // Triggering returns while the export still runs, with the busy cursor overriding the
        // normal one until it ends.
        QVERIFY(tools.ExportRunning());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // A second export is refused while one runs, and second.txt is never written.
        QVERIFY(!tools.ExportAsciiArtTo(Q(dir.File("second.txt"))));  // one at a time
        // A four-pixel white picture opened meanwhile must not reach the file: the three pixels
        // shown at the start give three characters and one CR LF line end.
        ShowPicture(form, dir, "white.png", {"white", "white", "white", "white"});
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.front().front().toString(), QString());
        QVERIFY(!tools.ExportRunning());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(ReadWholeFile(dir.File("art.txt")),
                 std::vector<std::uint8_t>({'$', ':', ' ', '\r', '\n'}));
        QVERIFY(!fs::exists(dir.File("art.asc")) && !fs::exists(dir.File("second.txt")));
        QCOMPARE(messages.texts, QStringList());
    }

    void AsciiArtThatCannotBeWrittenSaysSo() {
        TempDir dir;
        MainWindow form({});
        ShowPicture(form, dir, "one.png", {"black"});
        fs::create_directory(dir.File("taken.txt"));
        QSignalSpy finished(form.Conversions(), &ConversionTools::AsciiArtFinished);
        MessageBoxCatcher messages;
        // Starting succeeds even though the target is a folder; the failure arrives later through
        // the signal and a message box with the same text.
        QVERIFY(form.Conversions()->ExportAsciiArtTo(Q(dir.File("taken.txt"))));
        QVERIFY(finished.wait(5000));
        const QString error = finished.front().front().toString();
        QVERIFY2(error.contains("taken.txt"), qPrintable(error));
        // The message box comes up after the signal is spied, so the comparison retries until it
        // has been caught.
        QTRY_COMPARE(messages.texts, QStringList(error));
        QVERIFY(fs::is_empty(dir.File("taken.txt")));
        QCOMPARE(Names(dir), (std::vector<std::string>{"one.png", "taken.txt"}));
    }

  private:
    // Looks up the Koala conversion by its input extension for the direct ConvertFile calls.
    static const ExecutableConversion* FindKoala() { return FindExecutableConversion(".koa"); }
};

// QTEST_MAIN creates a QApplication, which the window and its message boxes need.
QTEST_MAIN(ConversionToolsTest)
#include "conversion_tools_test.moc"
