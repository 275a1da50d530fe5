// "GIF to frames" and "frames to GIF": frames as ImageMagick coalesces them, the folder's
// order and what is left out of it, and that failures and Cancel leave no half-made output.
#include "app/logic/video/gif_frames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The frames of a GIF as ImageMagick composes them.
std::vector<TQBitmap> PeerFrames(const std::string& gif) {
    // -coalesce writes each frame as the full composed screen, f0.pam, f1.pam and so on.
    TempDir dir;
    std::vector<TQBitmap> frames;
    if (RunProgram({"convert", gif, "-coalesce", "-depth", "8", "pam:" + dir.File("f%d.pam")}) != 0)
        return frames;
    // Frames are read in order until a number is missing. Any frame that cannot be read makes the
    // result empty, which the size check then rejects.
    for (int k = 0; fs::exists(dir.File("f" + std::to_string(k) + ".pam")); ++k)
        if (!ReadNetpbm(dir.File("f" + std::to_string(k) + ".pam"), frames.emplace_back()))
            return {};
    return frames;
}

std::string GifsicleInfo(const std::string& gif, const TempDir& dir) {
    const std::string out = dir.File("info.txt");
    if (RunProgram({"gifsicle", "--info", gif}, out) != 0) return "";
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// A 40 x 30 animation: a red screen kept in place, then a blue square and a green bar that
// each disappear again (disposal "previous") before the next frame.
std::string WritePartialFrameAnimation(const TempDir& dir) {
    // The animation has three frames of 20 hundredths each. The red base uses disposal none, and
    // the blue 10x10 square at +5+5 and the lime 12x8 bar at +20+10 use disposal previous.
    const std::string gif = dir.File("anim.gif");
    const int status =
        RunProgram({"convert", "-delay",   "20",       "-dispose", "none",  "-size", "40x30",
                    "xc:red",  "-dispose", "previous", "(",        "-size", "10x10", "xc:blue",
                    "-repage", "+5+5",     ")",        "(",        "-size", "12x8",  "xc:lime",
                    "-repage", "+20+10",   ")",        gif});
    return status == 0 ? gif : "";
}

// ASSERT_EQ is allowed here because the helper returns void. A failure returns from the helper
// only.
void WriteSolidGif(const std::string& file, const char* colour, const char* size = "8x6") {
    ASSERT_EQ(RunProgram({"convert", "-size", size, std::string("xc:") + colour, file}), 0);
}

}  // namespace

// Frames are numbered from 1 in place of [NUM], and each is written in the format of the pattern's
// extension.
TEST(GifFramesTest, EachFrameIsTheComposedScreenInTheFormatOfThePattern) {
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick missing";
    for (const char* extension : {".gif", ".png"}) {
        SCOPED_TRACE(extension);
        TempDir dir;
        const std::string gif = WritePartialFrameAnimation(dir);
        ASSERT_FALSE(gif.empty());
        // A text file already at f2's name must be overwritten, or decoding it below fails.
        dir.Write(std::string("f2") + extension, std::string("an older file"));
        ConversionControl control;
        const ConversionOutcome outcome =
            SplitGifIntoFrames(gif, dir.File(std::string("f[NUM]") + extension), control);
        ASSERT_TRUE(outcome.Succeeded()) << outcome.message;
        const std::vector<TQBitmap> expected = PeerFrames(gif);
        ASSERT_EQ(expected.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            TQBitmap written;
            ASSERT_TRUE(PeerDecode(dir.File("f" + std::to_string(k + 1) + extension), written));
            // An empty FirstDifference means the written frame matches ImageMagick's composed
            // frame.
            EXPECT_EQ(FirstDifference(expected[std::size_t(k)], written), "") << "frame " << k;
        }
        // The animation has three frames, so nothing is written as f4.
        EXPECT_FALSE(fs::exists(dir.File(std::string("f4") + extension)));
    }
}

TEST(GifFramesTest, FrameNamesReplaceTheFirstMarkOnly) {
    // Index 0 becomes "1": the number is the index plus one.
    EXPECT_EQ(FrameFileName("/a/anim[NUM].gif", 0), "/a/anim1.gif");
    // Only the first [NUM] is replaced, and the second stays as written.
    EXPECT_EQ(FrameFileName("x[NUM]-[NUM].gif", 11), "x12-[NUM].gif");
}

TEST(GifFramesTest, SplitFailuresWriteNothing) {
    TempDir dir;
    const std::string text = dir.Write("notes.gif", std::string("plain text, not a picture"));
    ConversionControl control;
    ConversionOutcome outcome = SplitGifIntoFrames(text, dir.File("f[NUM].gif"), control);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Failed);
    // The failure message names the input file.
    EXPECT_NE(outcome.message.find("notes.gif"), std::string::npos) << outcome.message;
    outcome = SplitGifIntoFrames(dir.File("missing.gif"), dir.File("f[NUM].gif"), control);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Failed);
    // A pattern without [NUM] must fail and must not write to "frame.gif".
    outcome = SplitGifIntoFrames(text, dir.File("frame.gif"), control);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Failed);
    EXPECT_FALSE(fs::exists(dir.File("f1.gif")));
    EXPECT_FALSE(fs::exists(dir.File("frame.gif")));
}

TEST(GifFramesTest, CancelKeepsTheFramesAlreadyWritten) {
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick missing";
    TempDir dir;
    const std::string gif = WritePartialFrameAnimation(dir);
    ASSERT_FALSE(gif.empty());
    ConversionControl* self = nullptr;
    // Cancelling after the first frame keeps f1.gif, unlike a join, which leaves nothing behind.
    ConversionControl control([&](int done, int) {
        if (done == 1) self->Cancel();
    });
    self = &control;
    const ConversionOutcome outcome = SplitGifIntoFrames(gif, dir.File("f[NUM].gif"), control);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Cancelled);
    EXPECT_TRUE(fs::exists(dir.File("f1.gif")));
    EXPECT_FALSE(fs::exists(dir.File("f2.gif")));
}

// Files are joined by name order, extension case is ignored, non-GIF files are skipped, and the
// output file already in the folder is never taken in.
TEST(GifFramesTest, JoinsTheFolderInNameOrderLeavingOutItsOwnOutput) {
    if (!HaveProgram("convert") || !HaveProgram("gifsicle")) GTEST_SKIP() << "peers missing";
    TempDir dir;
    fs::create_directory(dir.File("in"));
    const std::string in = dir.File("in");
    WriteSolidGif(in + "/b.gif", "blue");
    WriteSolidGif(in + "/A.gif", "red");
    WriteSolidGif(in + "/c.GIF", "lime");
    WriteSolidGif(in + "/.h.gif", "white", "10x10");  // the first file sets the screen's size
    dir.Write("in/readme.txt", std::string("not a picture"));
    const std::string output = in + "/joined.gif";

    // joined.gif lies inside the input folder, so on the second run it must be left out to keep
    // the count at 4.
    for (int run = 0; run < 2; ++run) {  // the second run must not take in the first's result
        ConversionControl control;
        const ConversionOutcome outcome = JoinGifs(in, output, control);
        ASSERT_TRUE(outcome.Succeeded()) << outcome.message;
        const std::string info = GifsicleInfo(output, dir);
        EXPECT_NE(info.find("4 images"), std::string::npos) << info;
        // The 10x10 screen comes from .h.gif, the first file in name order. The other files are
        // 8x6.
        EXPECT_NE(info.find("logical screen 10x10"), std::string::npos) << info;
        // Every frame gets a delay of 0.07 s.
        EXPECT_EQ(Count(info, "delay 0.07s"), 4) << info;
        EXPECT_EQ(Count(info, "loop forever"), 1) << info;
    }
    // The expected colours in list order are white (.h.gif), red (A.gif), blue (b.gif) and lime
    // (c.GIF).
    const TPixel expected[] = {0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00};
    const std::vector<TQBitmap> frames = PeerFrames(output);
    ASSERT_EQ(frames.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const TQBitmap& frame = frames[std::size_t(k)];
        // Pixel (1, 1) lies inside every source, so it shows that file's own colour.
        EXPECT_EQ(frame.GetPixel(1, 1), expected[k]) << "frame " << k;
        // Files smaller than the screen are padded with black.
        EXPECT_EQ(frame.GetPixel(9, 9), k == 0 ? 0xFFFFFFFFu : 0xFF000000u) << "frame " << k;
    }
}

// Each failure and Cancel must leave the folder exactly as it was.
TEST(GifFramesTest, JoinFailuresAndCancelWriteNothing) {
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick missing";
    TempDir dir;
    const std::string output = dir.File("joined.gif");
    ConversionControl idle;
    // A folder with no GIF files gives this message.
    ConversionOutcome outcome = JoinGifs(dir.Path(), output, idle);
    EXPECT_EQ(outcome.message, "No GIF images found");

    WriteSolidGif(dir.File("a.gif"), "red");
    WriteSolidGif(dir.File("b.gif"), "blue");
    ConversionControl* self = nullptr;
    // Cancelling after the first of two inputs must not leave a partial GIF at the output.
    ConversionControl cancelling([&](int done, int) {
        if (done == 1) self->Cancel();
    });
    self = &cancelling;
    outcome = JoinGifs(dir.Path(), output, cancelling);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Cancelled);

    dir.Write("c.gif", std::string("GIF89a broken"));
    // One damaged input fails the whole join, and the message names it.
    outcome = JoinGifs(dir.Path(), output, idle);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Failed);
    EXPECT_NE(outcome.message.find("c.gif"), std::string::npos) << outcome.message;

    // Nothing at the output's name, and no temporary file left behind.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    // Directory iteration order is unspecified, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.gif", "b.gif", "c.gif"}));
}
