// "AVI to GIF" against videos that ffmpeg makes: frame count and delay as gifsicle reports
// them, frames compared with ffmpeg's own decoding, and the files that must fail without
// leaving a GIF.
#include "app/logic/video/avi_to_gif.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Every conversion test skips unless all three tools are found.
bool HavePeers() {
    return HaveProgram("ffmpeg") && HaveProgram("gifsicle") && HaveProgram("convert");
}

// ffmpeg's test pattern, `frames` frames of the size and rate given, in an AVI file.
std::string WriteTestVideo(const TempDir& dir, const std::string& name, const std::string& size,
                           int rate, int frames, std::vector<std::string> codec) {
    // The codec arguments go between the input options and the output name. An empty return means
    // ffmpeg failed, and callers assert against that.
    std::vector<std::string> arguments = {
        "ffmpeg",    "-v",
        "error",     "-y",
        "-f",        "lavfi",
        "-i",        "testsrc=size=" + size + ":rate=" + std::to_string(rate),
        "-frames:v", std::to_string(frames)};
    arguments.insert(arguments.end(), codec.begin(), codec.end());
    arguments.push_back(dir.File(name));
    return RunProgram(arguments) == 0 ? dir.File(name) : "";
}

std::string GifsicleInfo(const std::string& gif, const TempDir& dir) {
    const std::string out = dir.File("info.txt");
    // The second argument sends gifsicle's report to the file `out`. Failure gives an empty
    // string, which fails the find checks.
    if (RunProgram({"gifsicle", "--info", gif}, out) != 0) return "";
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    // Searching again from at + 1 counts overlapping matches: "aa" occurs twice in "aaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The mean difference of two pictures of one size over all channels, 255 when they differ in
// size.
double MeanDifference(const TQBitmap& a, const TQBitmap& b) {
    // Empty pictures also give 255, so a failed decode can never pass a less-than check.
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelCount() == 0) return 255;
    double total = 0;
    // Only the low 24 bits of each pixel are compared, as three 8-bit channels. The top byte is
    // skipped.
    for (std::size_t i = 0; i < a.PixelCount(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            total +=
                std::abs(int((a.Bits()[i] >> shift) & 0xFF) - int((b.Bits()[i] >> shift) & 0xFF));
    // Dividing by three channels per pixel gives a per-channel mean: one pixel off by 30 in one
    // channel gives 10.
    return total / (3.0 * double(a.PixelCount()));
}

}  // namespace

// The delay in hundredths is 200 / rate, rounded half to even. For 30 fps, 6.67 rounds to 7. For
// 80 fps, 2.5 rounds to 2. For 400 fps, 0.5 rounds to 0.
TEST(AviToGifTest, DelayIsTwoVideoFramesRoundedHalfToEven) {
    const struct {
        double rate;
        int delay;
    } cases[] = {{25, 8}, {30, 7}, {10, 20}, {80, 2}, {400, 0}, {24, 8}, {1, 200}};
    for (const auto& c : cases) EXPECT_EQ(GifDelayForVideoRate(c.rate), c.delay) << c.rate;
    // The frame count is half the video's frames, rounded down, and at most 1000. 1 gives 0, and
    // 5000 gives 1000.
    EXPECT_EQ(GifFramesFromVideo(100), 50);
    EXPECT_EQ(GifFramesFromVideo(5000), 1000);
    EXPECT_EQ(GifFramesFromVideo(1), 0);
}

// At 25 fps, 100 video frames become 50 GIF frames of 0.08 s each, looping forever, for raw and
// MJPEG video alike.
TEST(AviToGifTest, EverySecondFrameAtTheVideosSpeed) {
    if (!HavePeers()) GTEST_SKIP() << "ffmpeg, gifsicle or ImageMagick missing";
    const struct {
        const char* name;
        std::vector<std::string> codec;
    } videos[] = {{"raw.avi", {"-c:v", "rawvideo", "-pix_fmt", "bgr24"}},
                  {"mjpeg.avi", {"-c:v", "mjpeg", "-q:v", "2"}}};
    for (const auto& video : videos) {
        SCOPED_TRACE(video.name);
        TempDir dir;
        const std::string avi = WriteTestVideo(dir, video.name, "160x120", 25, 100, video.codec);
        ASSERT_FALSE(avi.empty());
        ConversionControl control;
        const ConversionOutcome outcome = ConvertAviToGif(avi, dir.File("out.gif"), control);
        ASSERT_TRUE(outcome.Succeeded()) << outcome.message;
        const std::string info = GifsicleInfo(dir.File("out.gif"), dir);
        EXPECT_NE(info.find("50 images"), std::string::npos) << info;
        EXPECT_EQ(Count(info, "delay 0.08s"), 50) << info;
        EXPECT_EQ(Count(info, "loop forever"), 1) << info;

        // GIF frame 7 is video frame 14, give or take the dithering to 256 colours.
        ASSERT_EQ(RunProgram({"ffmpeg", "-v", "error", "-y", "-i", avi, "-vf", "select=eq(n\\,14)",
                              "-frames:v", "1", "-pix_fmt", "rgb24", dir.File("f14.ppm")}),
                  0);
        TQBitmap expected, written, neighbour;
        ASSERT_TRUE(ReadNetpbm(dir.File("f14.ppm"), expected));
        // The "[7]" suffix makes the decoder read that frame of the GIF.
        ASSERT_TRUE(PeerDecode(dir.File("out.gif[7]"), written));
        ASSERT_TRUE(PeerDecode(dir.File("out.gif[6]"), neighbour));
        EXPECT_LT(MeanDifference(expected, written), 6.0);
        // Frame 6 holds video frame 12, so it must differ more. This shows the match is not luck.
        EXPECT_GT(MeanDifference(expected, neighbour), MeanDifference(expected, written));
    }
}

// 5000 frames would give 2500 GIF frames without the cap.
TEST(AviToGifTest, NoMoreThanAThousandFrames) {
    if (!HavePeers()) GTEST_SKIP() << "ffmpeg, gifsicle or ImageMagick missing";
    TempDir dir;
    const std::string avi = WriteTestVideo(dir, "long.avi", "32x24", 25, 5000,
                                           {"-c:v", "rawvideo", "-pix_fmt", "bgr24"});
    ASSERT_FALSE(avi.empty());
    int lastTotal = 0;
    // The callback receives (done, total). The last total reported must already be the capped
    // 1000.
    ConversionControl counting([&](int, int total) { lastTotal = total; });
    ASSERT_TRUE(ConvertAviToGif(avi, dir.File("out.gif"), counting).Succeeded());
    EXPECT_EQ(lastTotal, 1000);
    EXPECT_NE(GifsicleInfo(dir.File("out.gif"), dir).find("1000 images"), std::string::npos);
}

TEST(AviToGifTest, UnreadableVideosAndCancelLeaveNoGif) {
    if (!HavePeers()) GTEST_SKIP() << "ffmpeg, gifsicle or ImageMagick missing";
    TempDir dir;
    const std::string mjpeg = WriteTestVideo(dir, "mjpeg.avi", "64x48", 25, 40, {"-c:v", "mjpeg"});
    // The ZZZZ tag makes ffmpeg write MJPEG data under a codec tag the converter does not accept.
    const std::string unknown = WriteTestVideo(dir, "zzzz.avi", "64x48", 25, 10,
                                               {"-c:v", "mjpeg", "-strict", "-2", "-vtag", "ZZZZ"});
    ASSERT_FALSE(mjpeg.empty());
    ASSERT_FALSE(unknown.empty());
    std::vector<std::uint8_t> bytes = ReadWholeFile(mjpeg);
    // Cutting the file in half leaves a valid header over missing frame data.
    bytes.resize(bytes.size() / 2);
    const std::string truncated = dir.Write("truncated.avi", bytes);
    const std::string text = dir.Write("text.avi", std::string("RIFF? no, a note to myself\n"));

    // Each of the four inputs must give the same message and leave no out.gif.
    for (const std::string& avi : {unknown, truncated, text, dir.File("missing.avi")}) {
        SCOPED_TRACE(avi);
        ConversionControl control;
        const ConversionOutcome outcome = ConvertAviToGif(avi, dir.File("out.gif"), control);
        EXPECT_EQ(outcome.message, kUnsupportedVideoMessage);
        EXPECT_FALSE(fs::exists(dir.File("out.gif")));
    }

    // The callback needs the control it belongs to, so the pointer is filled in once the control
    // exists.
    ConversionControl* self = nullptr;
    ConversionControl cancelling([&](int done, int) {
        if (done == 3) self->Cancel();
    });
    self = &cancelling;
    // Cancelling when done reaches 3 must give Cancelled.
    EXPECT_EQ(ConvertAviToGif(mjpeg, dir.File("out.gif"), cancelling).status,
              ConversionOutcome::Status::Cancelled);
    // Afterwards only the input videos are left in the folder: no GIF and no temporary file.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().extension(), ".avi") << entry.path();
}
