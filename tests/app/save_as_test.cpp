// Save As from the main window: the route by extension, the default extension, what a
// successful save clears, a refused save that changes nothing, and the close prompt's Yes.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/logic/save_command.h"
#include "app/main_window.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "writers/save_route.h"
#include "writers/writer_table.h"

namespace {

// Answers the next message box with `button` once it is up (Escape for NoButton), and
// remembers its text.
void AnswerNextMessageBox(QMessageBox::StandardButton button, QString* text = nullptr) {
    // A zero-delay single shot fires once an event loop runs, and that is the modal loop of the
    // message box the next call opens. Scheduling it before that call is needed because the call
    // does not return until the box is answered.
    QTimer::singleShot(0, [button, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // qFatal stops the run at once instead of leaving the test waiting on a box that never
        // comes.
        if (!box) qFatal("no message box came up");
        if (text) *text = box->text();
        // NoButton has no button to click, so Escape is sent to the box instead, the same way a
        // user dismisses it.
        if (button == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(button)->click();
    });
}

// Each fixture owns a temporary folder, a main window with a one-colour picture already open and
// marked modified, and a counter of how often the undo history was cleared.
struct SaveFixture {
    TempDir dir;
    MainWindow form{{}};
    int undoCleared = 0;

    explicit SaveFixture(const std::string& size = "1x1") {
        const std::string picture = dir.File("picture.png");
        // ImageMagick's convert makes a solid picture of the given size, 1x1 unless stated
        // otherwise.
        if (RunProgram({"convert", "-size", size, "xc:#123456", picture}) != 0)
            qFatal("convert failed");
        if (!form.Pipeline().OpenImage(QString::fromStdString(picture), true))
            qFatal("picture did not open");
        // The counter is zeroed after the hook is installed, so only clears caused by the test
        // itself are counted.
        form.Pipeline().SetClearUndo([this] { ++undoCleared; });
        undoCleared = 0;
        // Marking the picture modified makes close and open ask their question, and lets a test
        // see whether a save clears the flag.
        form.Pipeline().SetModified(true);
    }
    void Answer(const std::string& name) {
        const QString path = QString::fromStdString(dir.File(name));
        // Stands in for the save dialog: SaveAs gets this path as if the user had typed it.
        form.SetSaveNameProvider([path] { return path; });
    }
    // The close-prompt test relies on a file that was never written reading back as empty.
    std::vector<std::uint8_t> Bytes(const std::string& name) {
        return ReadWholeFile(dir.File(name));
    }
};

}  // namespace

class SaveAsTest : public QObject {
    Q_OBJECT

  private slots:
    void NameWithoutExtensionBecomesBmp() {
        SaveFixture fixture;
        fixture.Answer("typed");
        fixture.form.SaveAs();
        // A 1 x 1 picture as a 32-bit BMP: 54 bytes of headers and one pixel.
        QCOMPARE(fixture.Bytes("typed.bmp").size(), std::size_t(58));
        // A successful save clears the modified flag and clears the undo history exactly once.
        QVERIFY(!fixture.form.Pipeline().Modified());
        QCOMPARE(fixture.undoCleared, 1);
    }

    void UpperCaseJpgTakesTheJpegRoute() {
        SaveFixture fixture;
        fixture.Answer("photo.JPG");
        fixture.form.SaveAs();
        const auto bytes = fixture.Bytes("photo.JPG");
        // FF D8 is the JPEG start-of-image marker, so the upper-case ".JPG" went through the JPEG
        // writer and the name kept its case.
        QVERIFY(bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8);
    }

    void ExtensionWithoutWriterWritesNothingAndKeepsModified() {
        // None of these names gets a writer, including the empty extension after a trailing dot,
        // which is not turned into ".bmp" the way a name with no extension is.
        for (const char* name : {"photo.jpeg", "picture.xyz", "dotted."}) {
            SaveFixture fixture;
            fixture.Answer(name);
            QString message;
            // The box is answered with Ok before SaveAs starts, since SaveAs blocks while it is
            // shown.
            AnswerNextMessageBox(QMessageBox::Ok, &message);
            fixture.form.SaveAs();
            QVERIFY2(message.startsWith("Cannot save"), qPrintable(message));
            QVERIFY(!QFileInfo::exists(QString::fromStdString(fixture.dir.File(name))));
            QVERIFY(fixture.form.Pipeline().Modified());
            QCOMPARE(fixture.undoCleared, 0);
        }
    }

    // Yes saves and closes; No closes without saving; Cancel and Escape keep the window and
    // the change. A Save As that is cancelled after Yes keeps them too.
    void ClosePromptAnswers() {
        const struct {
            QMessageBox::StandardButton answer;
            const char* saveName;  // what the save dialog answers after Yes
            bool closes, saved;
        } cases[] = {
            {QMessageBox::Yes, "on-close.png", true, true},
            {QMessageBox::Yes, "", false, false},
            {QMessageBox::No, "", true, false},
            {QMessageBox::Cancel, "", false, false},
            {QMessageBox::NoButton, "", false, false},  // Escape
        };
        for (const auto& c : cases) {
            SaveFixture fixture;
            fixture.form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
            fixture.Answer(c.saveName);
            // Answer("") would hand over the folder path itself, so cases with no name install a
            // provider that returns an empty string, which acts as a cancelled save dialog.
            if (!*c.saveName) fixture.form.SetSaveNameProvider([] { return QString(); });
            AnswerNextMessageBox(c.answer);
            // close() returns whether the window actually closed, which is what each case expects.
            QCOMPARE(fixture.form.close(), c.closes);
            QCOMPARE(!fixture.Bytes("on-close.png").empty(), c.saved);
            // Whenever the window closes, the modified flag ends up clear, even after No, where
            // nothing was saved. When the window stays open, the flag stays set.
            QCOMPARE(fixture.form.Pipeline().Modified(), !c.closes);
        }
    }

    // Cancel stops an open: the modified picture stays.
    void CancelledQuestionKeepsThePictureOnOpen() {
        SaveFixture fixture;
        const std::string other = fixture.dir.File("other.png");
        QCOMPARE(RunProgram({"convert", "-size", "3x3", "xc:red", other}), 0);
        AnswerNextMessageBox(QMessageBox::Cancel);
        // Cancel makes the open return false and leaves the shown file in place.
        QVERIFY(!fixture.form.OpenFromUser(QString::fromStdString(other)));
        QVERIFY(fixture.form.Pipeline().CurrentFile().endsWith("picture.png"));
        QVERIFY(fixture.form.Pipeline().Modified());
        AnswerNextMessageBox(QMessageBox::No);
        // No discards the change: the open goes ahead and the new picture is not marked modified.
        QVERIFY(fixture.form.OpenFromUser(QString::fromStdString(other)));
        QVERIFY(!fixture.form.Pipeline().Modified());
    }

    void SaveAsStartsWithTheShownFileWhenItsFormatIsWritten() {
        // ";;" separates entries in a Qt file-dialog filter string.
        const QStringList entries = SaveDialogFilter().split(";;");
        const struct {
            const char* current;
            const char* name;
            const char* filterStart;
        } cases[] = {
            {"/pics/photo.png", "/pics/photo.png", "PNG "},
            {"/pics/logo.GIF", "/pics/logo.GIF", "GIF "},
            {"/pics/art.mbg", "/pics/art.mbg", "MBG "},
            {"/pics/scan.tiff", "/pics/scan.bmp", "BMP "},  // no TIFF writer
            {"/pics/noext", "/pics/noext.bmp", "BMP "},
            {"", "", "BMP "},
        };
        for (const auto& c : cases) {
            const SaveSuggestion suggestion = SuggestSaveName(c.current);
            QCOMPARE(suggestion.fileName, QString(c.name));
            QVERIFY2(suggestion.filter.startsWith(c.filterStart), qPrintable(suggestion.filter));
            // The suggested filter must match an entry exactly, letter for letter.
            QVERIFY(entries.contains(suggestion.filter));
        }
    }

    void NoPictureNoSave() {
        MainWindow form({});
        bool asked = false;
        form.SetSaveNameProvider([&asked] {
            asked = true;
            return QString();
        });
        form.SaveAs();
        // With no picture open, SaveAs returns before it ever asks for a name.
        QVERIFY(!asked);
    }

    void FilterListsOnlyFormatsTheProgramWrites() {
        const QStringList entries = SaveDialogFilter().split(";;");
        QCOMPARE(entries.front(), QString("BMP - Windows Bitmap (*.bmp)"));
        QCOMPARE(entries.back(), QString("M_G - M&G (*.M_G)"));
        for (const QString& entry : entries) {
            // The part after the last '(' with its ")" removed is the pattern. For example, "BMP -
            // Windows Bitmap (*.bmp)" gives "*.bmp", and dropping the '*' gives the sample name
            // "x.bmp"; "M_G - M&G (*.M_G)" gives "x.M_G".
            const QString pattern = entry.section('(', -1).chopped(1);
            const std::string name = ("x" + pattern.mid(1)).toStdString();
            // The four common formats pass without being looked up in the writer table.
            const bool standard =
                QStringList{"bmp", "jpg", "png", "gif"}.contains(QFileInfo(pattern).suffix());
            QVERIFY2(standard || WriterTableKnows(FormatKey(name)), qPrintable(entry));
        }
    }
};

// The full application object is needed here, because the tests show windows and modal message
// boxes.
QTEST_MAIN(SaveAsTest)
#include "save_as_test.moc"
