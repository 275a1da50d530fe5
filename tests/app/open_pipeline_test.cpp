// The open pipeline without a window: the road each kind of file takes, the status texts and
// messages, the animation state, and what a failure leaves behind.
#include "app/logic/open_pipeline.h"

#include <QSignalSpy>
#include <QTest>

#include "app/logic/jpeg_stages.h"
#include "app/logic/plugin_runner.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// Turns the std::string paths from TempDir into the QString the pipeline takes.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Writes a picture with ImageMagick into the folder and returns its path.
std::string Picture(const TempDir& dir, const std::string& name,
                    const std::vector<std::string>& arguments) {
    // The convert arguments come first and the output path last. ImageMagick picks the format from
    // the output's extension.
    std::vector<std::string> command = {"convert"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.push_back(dir.File(name));
    if (RunProgram(command) != 0) qFatal("convert could not write %s", name.c_str());
    return dir.File(name);
}

}  // namespace

class OpenPipelineTest : public QObject {
    Q_OBJECT

  private slots:
    // No plug-in programs: only the built-in decoders and the embedded-JPEG scan take part.
    void init() {
        // init runs before each test. Emptying both plug-in lists on the shared instance keeps one
        // test's settings out of the next and leaves only built-in decoding.
        PluginRunner::Instance().SetPluginFolders({});
        PluginRunner::Instance().SetSearchPath({});
    }

    void MissingFileIsReportedWhenAsked() {
        TempDir dir;
        OpenPipeline pipeline;
        // The second argument asks for failures to be reported. The message names only the file,
        // not the folder.
        QVERIFY(!pipeline.OpenImage(Q(dir.File("gone.png")), true));
        QCOMPARE(pipeline.StatusText(), QString("File \"gone.png\" does not exist"));
        QVERIFY(pipeline.StatusIsError());
        QVERIFY(!pipeline.HasPicture());
    }

    // Stepping through a folder opens without reporting: a file that is gone or refused leaves
    // the shown picture as it was.
    void UnreportedFailuresKeepThePicture() {
        TempDir dir;
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(Picture(dir, "a.png", {"-size", "6x4", "xc:red"})), true));
        // An archive under an upper-case extension, refused even though it exists.
        const std::string zip = dir.Write("Photo.ZIP", std::string("PK\x03\x04 not a picture"));
        for (const std::string& file : {dir.File("gone.png"), zip}) {
            // With reporting off, both the missing file and the refused archive return false but
            // leave status, error flag and pixels as before.
            QVERIFY(!pipeline.OpenImage(Q(file), false));
            QCOMPARE(pipeline.StatusText(), QString("a.png"));
            QVERIFY(!pipeline.StatusIsError());
            QCOMPARE(pipeline.Bitmap().Pixel(3, 2), PackARGB(255, 0, 0, 255));
        }
    }

    void ArchivesAreRefusedAndTheViewTurnsBlack() {
        TempDir dir;
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(Picture(dir, "a.png", {"-size", "6x4", "xc:red"})), true));
        const std::string zip = dir.Write("Photo.ZIP", std::string("PK\x03\x04 not a picture"));
        QVERIFY(!pipeline.OpenImage(Q(zip), true));
        QCOMPARE(pipeline.StatusText(), QString("File \"Photo.ZIP\" is not an image"));
        QCOMPARE(pipeline.Bitmap().Width(), 6);  // the size stays, the pixels turn black
        QCOMPARE(pipeline.Bitmap().Pixel(3, 2), kOpaqueBlack);
        // The resolution, format and current-file texts are all cleared along with the pixels.
        QVERIFY(pipeline.ResolutionText().isEmpty());
        QVERIFY(pipeline.FormatText().isEmpty());
        QVERIFY(pipeline.CurrentFile().isEmpty());
    }

    void FailuresUseTheMessageOfTheReaderCode() {
        TempDir dir;
        const struct {
            // An empty file, unknown bytes under an unknown extension, and a header the PNG reader
            // knows but cannot decode each get a different message.
            std::string name, bytes, message;
        } cases[] = {
            {"empty.koa", "", "File \"empty.koa\" is empty"},
            {"junk.xyz", "nothing here", "Image \"junk.xyz\" is in unsupported format"},
            {"broken.png", "\x89PNG\r\n\x1a\nbroken", "Image \"broken.png\" can't be opened"},
        };
        for (const auto& c : cases) {
            // A fresh pipeline for each case, so no earlier picture affects the outcome.
            OpenPipeline pipeline;
            QVERIFY(!pipeline.OpenImage(Q(dir.Write(c.name, c.bytes)), true));
            QCOMPARE(pipeline.StatusText(), Q(c.message));
        }
    }

    void SuccessShowsNameResolutionAndFormat() {
        TempDir dir;
        OpenPipeline pipeline;
        // Set before opening, this scale is what the resolution text shows as 25%.
        pipeline.SetViewScale(0.25);
        const std::string png = Picture(dir, "shot.png", {"-size", "40x30", "xc:blue"});
        QVERIFY(pipeline.OpenImage(Q(png), true));
        QCOMPARE(pipeline.StatusText(), QString("shot.png"));
        QVERIFY(!pipeline.StatusIsError());
        QCOMPARE(pipeline.ResolutionText(), QString("40x30, 25%"));
        QCOMPARE(pipeline.FormatText(), QString("PNG Image"));
        QCOMPARE(pipeline.CurrentFile(), Q(png));
        QVERIFY(pipeline.HasPicture());
        // PackARGB takes red, green, blue, alpha, so (0, 0, 255, 255) is opaque blue.
        QCOMPARE(pipeline.Bitmap().Pixel(0, 0), PackARGB(0, 0, 255, 255));
    }

    void JpegTakesTheCodecOrTheSignatureRoad() {
        TempDir dir;
        const std::string jpeg = Picture(dir, "photo.jpg", {"-size", "16x8", "plasma:"});
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(jpeg), true));
        // The .jpg extension sends the file to the JPEG codec. The format text is the extension in
        // capitals plus " Image".
        QCOMPARE(pipeline.DecodedBy(), QString("JPEG"));
        QCOMPARE(pipeline.FormatText(), QString("JPG Image"));

        // The same bytes without an extension are recognised by their signature. The empty
        // extension leaves only " Image".
        const std::string bare = dir.Write("photo", ReadWholeFile(jpeg));
        QVERIFY(pipeline.OpenImage(Q(bare), true));
        QCOMPARE(pipeline.DecodedBy(), QString("JPEG signature"));
        QCOMPARE(pipeline.FormatText(), QString(" Image"));
        QCOMPARE(pipeline.Bitmap().Width(), 16);
    }

    void JpegAfterJunkIsFoundByTheEmbeddedScan() {
        TempDir dir;
        const auto jpeg = ReadWholeFile(Picture(dir, "photo.jpg", {"-size", "12x9", "plasma:"}));
        QCOMPARE(int(jpeg[3]), 0xE0);  // the scan looks for FF D8 FF E0
        // 3000 filler bytes of 0x11 come before the JPEG, so the scan has to skip them.
        std::vector<std::uint8_t> bytes(3000 + jpeg.size(), 0x11);
        std::copy(jpeg.begin(), jpeg.end(), bytes.begin() + 3000);
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(dir.Write("wrapped.dat", bytes)), true));
        QCOMPARE(pipeline.DecodedBy(), QString("embedded JPEG"));
        QCOMPARE(pipeline.Bitmap().Width(), 12);
        // The signature is found at offset 3000, just past the filler.
        QCOMPARE(FindSignature(bytes, {0xFF, 0xD8, 0xFF, 0xE0}), std::int64_t(3000));
        // A haystack shorter than the needle gives -1.
        QCOMPARE(FindSignature({0xFF, 0xD8}, {0xFF, 0xD8, 0xFF, 0xE0}), std::int64_t(-1));
    }

    void SingleFrameGifIsAStillImage() {
        TempDir dir;
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(Picture(dir, "one.gif", {"-size", "5x5", "xc:red"})), true));
        // A single frame means no animation and an idle timer.
        QVERIFY(!pipeline.IsAnimated());
        QVERIFY(!pipeline.AnimationTimer().isActive());
        QCOMPARE(pipeline.FormatText(), QString("GIF Image"));
    }

    void TwoFrameGifAnimatesWithEachFramesDelay() {
        TempDir dir;
        // ImageMagick counts delay in hundredths of a second, so 7 becomes the 70 ms interval
        // below.
        const std::string gif = Picture(
            dir, "two.gif", {"-size", "4x4", "-delay", "7", "xc:red", "-delay", "0", "xc:blue"});
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(gif), true));
        QVERIFY(pipeline.IsAnimated());
        QCOMPARE(pipeline.FormatText(), QString("GIF Animation"));
        // The timer starts on open, without any further call.
        QVERIFY(pipeline.AnimationTimer().isActive());
        QCOMPARE(pipeline.AnimationTimer().interval(), 70);
        QCOMPARE(pipeline.Bitmap().Pixel(0, 0), PackARGB(255, 0, 0, 255));

        // The second frame has delay 0: it is shown and the animation stops there.
        pipeline.ShowNextFrame();
        QCOMPARE(pipeline.FrameIndex(), 1);
        QCOMPARE(pipeline.Bitmap().Pixel(0, 0), PackARGB(0, 0, 255, 255));
        QVERIFY(!pipeline.AnimationTimer().isActive());

        // Opening another file ends the animation.
        QVERIFY(pipeline.OpenImage(Q(Picture(dir, "still.png", {"-size", "2x2", "xc:red"})), true));
        QVERIFY(!pipeline.IsAnimated());
        QVERIFY(!pipeline.AnimationTimer().isActive());
    }

    void FrameButtonsStopTheTimerAndWrapRound() {
        TempDir dir;
        const std::string gif = Picture(
            dir, "three.gif", {"-size", "3x3", "-delay", "5", "xc:red", "xc:lime", "xc:blue"});
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(gif), true));
        QVERIFY(pipeline.AnimationTimer().isActive());
        const TPixel red = PackARGB(255, 0, 0, 255), lime = PackARGB(0, 255, 0, 255),
                     blue = PackARGB(0, 0, 255, 255);
        const struct {
            int delta, frame;
            TPixel colour;
        } steps[] = {{-1, 2, blue}, {-1, 1, lime}, {1, 2, blue}, {1, 0, red}, {1, 1, lime}};
        for (const auto& step : steps) {
            QVERIFY(pipeline.StepFrame(step.delta));
            QCOMPARE(pipeline.FrameIndex(), step.frame);
            QCOMPARE(pipeline.Bitmap().Pixel(1, 1), step.colour);
            QVERIFY(!pipeline.AnimationTimer().isActive());
        }

        QVERIFY(pipeline.OpenImage(Q(Picture(dir, "still.png", {"-size", "2x2", "xc:red"})), true));
        // A still picture has no frames to step through, so the index stays at 0.
        QVERIFY(!pipeline.StepFrame(1));
        QCOMPARE(pipeline.FrameIndex(), 0);
    }

    void GifTheCodecRejectsRaisesAnError() {
        TempDir dir;
        OpenPipeline pipeline;
        const std::string broken = dir.Write("broken.gif", std::string("GIF89a\x01"));
        // A GIF the codec rejects throws instead of returning false as the other failures do.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, pipeline.OpenImage(Q(broken), true));
    }

    void SilentFailureKeepsThePreviousPictureAndStatus() {
        TempDir dir;
        OpenPipeline pipeline;
        QVERIFY(pipeline.OpenImage(Q(Picture(dir, "a.png", {"-size", "3x2", "xc:lime"})), true));
        const QString status = pipeline.StatusText(), format = pipeline.FormatText();
        // Unknown bytes opened without reporting leave status, format and pixels unchanged.
        QVERIFY(!pipeline.OpenImage(Q(dir.Write("junk.xyz", std::string("junk"))), false));
        QCOMPARE(pipeline.StatusText(), status);
        QCOMPARE(pipeline.FormatText(), format);
        QCOMPARE(pipeline.Bitmap().Pixel(2, 1), PackARGB(0, 255, 0, 255));
        QVERIFY(!pipeline.StatusIsError());
    }

    void PrefetchedPictureIsTheOneOpened() {
        TempDir dir;
        const std::string first = Picture(dir, "first.png", {"-size", "4x3", "xc:red"});
        const std::string second = Picture(dir, "second.png", {"-size", "2x2", "xc:blue"});
        OpenPipeline pipeline;
        // Prefetch decodes ahead, but the picture is used only when that same file is opened.
        pipeline.Prefetch(Q(first));
        // Another file opened first does not take the prefetched picture.
        QVERIFY(pipeline.OpenImage(Q(second), true));
        QCOMPARE(pipeline.Bitmap().Width(), 2);
        QVERIFY(pipeline.OpenImage(Q(first), true));
        QCOMPARE(pipeline.Bitmap().Width(), 4);
        QCOMPARE(pipeline.Bitmap().Pixel(0, 0), PackARGB(255, 0, 0, 255));
        // The prefetched picture carries the decoder name of the general-format road.
        QCOMPARE(pipeline.DecodedBy(), QString("general formats"));

        // Prefetching a missing file changes nothing, and the open still reports it missing.
        pipeline.Prefetch(Q(dir.File("gone.png")));
        QVERIFY(!pipeline.OpenImage(Q(dir.File("gone.png")), true));
        QCOMPARE(pipeline.StatusText(), QString("File \"gone.png\" does not exist"));
    }

    void OpenClearsUndoAndModified() {
        TempDir dir;
        OpenPipeline pipeline;
        int undoCleared = 0;
        // The callback counts the calls, so one open must clear the undo history exactly once.
        pipeline.SetClearUndo([&] { ++undoCleared; });
        pipeline.SetModified(true);
        QVERIFY(pipeline.OpenImage(Q(Picture(dir, "a.png", {"-size", "3x2", "xc:red"})), true));
        QCOMPARE(undoCleared, 1);
        // Opening also resets the modified flag set just before.
        QVERIFY(!pipeline.Modified());
    }
};

// No widgets are created, so no display is needed.
QTEST_GUILESS_MAIN(OpenPipelineTest)
#include "open_pipeline_test.moc"
