// The video converter windows in the main window: the "Convert video" menu opens them, the
// boxes take the names the windows make of the picked files, OK runs the conversion with OK
// disabled meanwhile, Cancel stops a run and leaves no file with the window usable, failures
// show their message, and the codec list follows the GIF's size.
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "app/logic/video/animated_gif_writer.h"
#include "app/logic/video/video_conversion.h"
#include "app/main_window.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_windows.h"

namespace fs = std::filesystem;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Member order matters: dir is built before form and so destroyed after it, so the temporary
// folder still exists while the windows are torn down. CreateToolWindows must run before any Tool
// lookup can find a window.
struct VideoFixture {
    TempDir dir;
    MainWindow form{{}};

    VideoFixture() { CreateToolWindows(&form); }
    // Tool returns the first child of that type under the main window; when none exists, qFatal
    // ends the whole test binary rather than failing only the current test.
    template <typename Window>
    Window& Tool() {
        auto* window = form.findChild<Window*>();
        if (!window) qFatal("no such tool window");
        return *window;
    }
    // Clicks OK and waits for the conversion to end; returns its status.
    static int Run(VideoConverterWindow& window) {
        // The spy is attached before the click, so an end signal emitted during the click is still
        // recorded; front().front() is the first argument of the first emission, the status.
        QSignalSpy ended(&window, &VideoConverterWindow::ConversionEnded);
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        if (!ended.wait(20000)) qFatal("conversion did not end");
        return ended.front().front().toInt();
    }
    // An animation of solid colours, 10 hundredths of a second a frame.
    std::string Animation(int frames, int width = 32, int height = 24) {
        // Every call writes the same anim.gif, so a second call in one fixture replaces the first
        // animation. The four colours cycle, so frame 5 repeats frame 1.
        const std::string gif = dir.File("anim.gif");
        AnimatedGifWriter writer(gif, width, height);
        const TPixel colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
        TBitmap32 frame(width, height);
        for (int i = 0; i < frames; ++i) {
            frame.Fill(colours[i % 4]);
            writer.AddFrame(frame, 10);
        }
        writer.Finish();
        return gif;
    }
};

}  // namespace

class VideoConverterWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void MenuOpensEachWindow() {
        VideoFixture fixture;
        auto* menu = fixture.form.findChild<QMenu*>("ConvertVideoMenu");
        QVERIFY(menu);
        QCOMPARE(menu->title(), QString("Convert video"));
        const struct {
            const char* item;
            const char* caption;
            const char* window;
        } items[] = {{"GifToAviItem", ".GIF to .AVI", "GifToAviWindow"},
                     {"AviToGifItem", ".AVI to .GIF", "AviToGifWindow"},
                     {"GifToFramesItem", ".GIF to frames", "GifToFramesWindow"},
                     {"FramesToGifItem", "frames to GIF", "FramesToGifWindow"}};
        for (const auto& item : items) {
            // The action is looked up under the menu first and then anywhere in the main window,
            // so the test passes whichever object owns it.
            auto* action = menu->findChild<QAction*>(item.item);
            if (!action) action = fixture.form.findChild<QAction*>(item.item);
            QVERIFY2(action, item.item);
            QCOMPARE(action->text(), QString(item.caption));
            action->trigger();
            auto* window = fixture.form.findChild<VideoConverterWindow*>(item.window);
            QVERIFY(window && window->isVisible());
            // reject() must hide the window before the next item is triggered, so each pass checks
            // a window opened by its own item.
            window->reject();
            QVERIFY(!window->isVisible());
        }
    }

    void BoxesHoldTheNamesTheWindowsMake() {
        VideoFixture fixture;
        auto& frames = fixture.Tool<GifToFramesWindow>();
        // Only names are set here and no path is read, so none needs to exist. Worked:
        // /out/anim.gif gains [NUM] before the extension; a picked /in/b.gif becomes [ALL].gif in
        // the same folder; /out/joined gains .gif; /out/video.gif has its extension swapped to
        // .avi.
        frames.SetOutputFile("/out/anim.gif");
        QCOMPARE(frames.OutputBox()->text(), QString("/out/anim[NUM].gif"));
        auto& join = fixture.Tool<FramesToGifWindow>();
        join.SetInputFile("/in/b.gif");
        QCOMPARE(join.InputBox()->text(), QString("/in/[ALL].gif"));
        join.SetOutputFile("/out/joined");
        QCOMPARE(join.OutputBox()->text(), QString("/out/joined.gif"));
        auto& toAvi = fixture.Tool<GifToAviWindow>();
        toAvi.SetOutputFile("/out/video.gif");
        QCOMPARE(toAvi.OutputBox()->text(), QString("/out/video.avi"));
        QVERIFY(frames.InputBox()->isReadOnly() && frames.OutputBox()->isReadOnly());
    }

    void OkRunsTheConversionAndCloses() {
        VideoFixture fixture;
        const std::string gif = fixture.Animation(3);
        auto& window = fixture.Tool<GifToFramesWindow>();
        window.Open();
        window.SetInputFile(Q(gif));
        window.SetOutputFile(Q(fixture.dir.File("f.gif")));
        QSignalSpy ended(&window, &VideoConverterWindow::ConversionEnded);
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        // Checked straight after the click, before any event loop turn, so OK must be disabled
        // synchronously when the run starts.
        QVERIFY(!window.OkButton()->isEnabled());
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.front().front().toInt(), int(ConversionOutcome::Status::Done));
        QVERIFY(window.OkButton()->isEnabled());
        QVERIFY(!window.isVisible());
        // Three frames split into f.gif give files with the frame number in the name, here f3.gif
        // for the third.
        QVERIFY(fs::exists(fixture.dir.File("f3.gif")));
    }

    void CancelStopsTheRunAndLeavesNoFile() {
        VideoFixture fixture;
        // 120 frames of 400 by 300 make the run long enough that the Cancel click right after OK
        // lands while it is still running.
        const std::string gif = fixture.Animation(120, 400, 300);
        auto& window = fixture.Tool<GifToAviWindow>();
        window.Open();
        window.SetInputFile(Q(gif));
        window.SetOutputFile(Q(fixture.dir.File("out.avi")));
        QSignalSpy ended(&window, &VideoConverterWindow::ConversionEnded);
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        QVERIFY(window.isVisible());  // Cancel while running stops, it does not close
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.front().front().toInt(), int(ConversionOutcome::Status::Cancelled));
        // The partial out.avi must be gone after a cancel; the same window then runs again with
        // unchanged inputs.
        QVERIFY(!fs::exists(fixture.dir.File("out.avi")));
        QVERIFY(window.isVisible() && window.OkButton()->isEnabled());
        // The window is still usable: OK runs again to the end.
        QCOMPARE(VideoFixture::Run(window), int(ConversionOutcome::Status::Done));
        QVERIFY(fs::exists(fixture.dir.File("out.avi")));
        // Cancel when idle closes.
        window.Open();
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    void FailureShowsItsMessageAndStaysOpen() {
        VideoFixture fixture;
        auto& window = fixture.Tool<AviToGifWindow>();
        window.Open();
        // A text file with an .avi name, so the failure comes from reading the content, not from
        // the name.
        window.SetInputFile(Q(fixture.dir.Write("note.avi", std::string("not a video"))));
        window.SetOutputFile(Q(fixture.dir.File("out.gif")));
        QCOMPARE(VideoFixture::Run(window), int(ConversionOutcome::Status::Failed));
        QCOMPARE(window.LastFailure(), QString("Conversion Failed. Unsupported codec"));
        // The message box is a child of the window named FailureMessage; closing it must leave the
        // converter window open.
        auto* box = window.findChild<QMessageBox*>("FailureMessage");
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QString("Conversion Failed. Unsupported codec"));
        box->close();
        QVERIFY(window.isVisible());
        QVERIFY(!fs::exists(fixture.dir.File("out.gif")));
    }

    void CodecListFollowsTheGif() {
        VideoFixture fixture;
        auto& window = fixture.Tool<GifToAviWindow>();
        window.Open();
        QListWidget* list = window.CodecList();
        // Before any input the list holds No Compression, selected in row 0; more codecs appear
        // only once a GIF is picked.
        QCOMPARE(list->item(0)->text(), QString("No Compression"));
        QCOMPARE(list->currentRow(), 0);
        window.SetInputFile(Q(fixture.Animation(2)));
        QVERIFY(list->count() > 1);
        QVERIFY(!list->findItems("MJPG mjpeg", Qt::MatchExactly).isEmpty());
        list->setCurrentItem(list->findItems("MJPG mjpeg", Qt::MatchExactly).front());
        window.SetOutputFile(Q(fixture.dir.File("out.avi")));
        QCOMPARE(VideoFixture::Run(window), int(ConversionOutcome::Status::Done));
        QVERIFY(fs::exists(fixture.dir.File("out.avi")));
        // A Done run hides the window; Open refills the list, and the chosen codec must survive
        // that refill.
        window.Open();  // the list is filled again and keeps the codec chosen
        QCOMPARE(list->currentItem()->text(), QString("MJPG mjpeg"));
    }
};

QTEST_MAIN(VideoConverterWindowsTest)
#include "video_converter_windows_test.moc"
