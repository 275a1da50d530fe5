// "GIF to AVI" read back by ffprobe and ffmpeg: codec, frame count and rate for uncompressed
// and compressed files, lossless frames equal to ImageMagick's composition, the codec list,
// and Cancel leaving no file.
#include "app/logic/video/gif_to_avi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Every test that writes or reads a video needs all three programs; a missing one makes the test
// skip rather than fail.
bool HavePeers() {
    return HaveProgram("ffmpeg") && HaveProgram("ffprobe") && HaveProgram("convert");
}

// Reads the whole file into one string; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "codec,frames,rate" of the file's video stream as ffprobe counts them.
std::string Probe(const std::string& avi, const TempDir& dir) {
    // RunProgram writes ffprobe's output into this file, which is then read back; a failing
    // ffprobe gives "" so the caller's comparison fails.
    const std::string out = dir.File("probe.txt");
    if (RunProgram(
            {"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
             "stream=codec_name,nb_read_frames,r_frame_rate", "-of", "csv=p=0", avi},
            out) != 0)
        return "";
    // ffprobe ends its line with a newline (or CR LF), which is stripped so the text equals
    // strings such as "rawvideo,5/1,5" exactly; in those strings the rate 5/1 comes before the
    // frame count 5.
    std::string text = ReadText(out);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Five 24 x 16 frames, `delay` hundredths of a second each (none: no delay given): a grey
// screen kept in place, then squares of colour that are each taken away again.
std::string WriteAnimation(const TempDir& dir, const std::string& delay) {
    // The delay goes into the name, so "anim20.gif" and "anim.gif" can share one folder; the
    // Cancel test expects "anim20.gif" to be the file left behind.
    const std::string gif = dir.File("anim" + delay + ".gif");
    std::vector<std::string> arguments = {"convert"};
    // Given before the frames, the delay applies to every frame that follows.
    if (!delay.empty()) arguments.insert(arguments.end(), {"-delay", delay});
    // The grey frame keeps its pixels (dispose none), and every later frame is restored to the
    // state before it (dispose previous), so each frame shows grey plus a single square.
    arguments.insert(arguments.end(),
                     {"-dispose", "none", "-size", "24x16", "xc:gray50", "-dispose", "previous"});
    const char* colours[] = {"red", "lime", "blue", "yellow"};
    // Square i sits at x = 4i, y = 3; for example i = 2 gives "+8+3". The 6 x 6 squares would
    // overlap their neighbours, but disposal removes each square before the next one is drawn.
    for (int i = 0; i < 4; ++i)
        arguments.insert(arguments.end(), {"(", "-size", "6x6", std::string("xc:") + colours[i],
                                           "-repage", "+" + std::to_string(i * 4) + "+3", ")"});
    arguments.push_back(gif);
    // An empty path tells the caller that convert failed.
    return RunProgram(arguments) == 0 ? gif : "";
}

// Unknown names give a codec whose encoder "none" makes the conversion fail, so the test reports
// an error instead of dereferencing null.
AviCodec Codec(int width, int height, const std::string& name) {
    const std::vector<AviCodec> codecs = ListAviCodecs(width, height);
    const AviCodec* codec = FindAviCodec(codecs, name);
    return codec ? *codec : AviCodec{"?", "none"};
}

}  // namespace

// A delay of 0 falls back to 10 hundredths, i.e. 10 frames per second.
TEST(GifToAviTest, FrameTimeIsTheFirstDelayOrATenthOfASecond) {
    EXPECT_EQ(AviFrameTime(20), 20);
    EXPECT_EQ(AviFrameTime(1), 1);
    EXPECT_EQ(AviFrameTime(0), 10);
}

TEST(GifToAviTest, CodecListIsTriedAtTheVideosSize) {
    const std::vector<AviCodec> even = ListAviCodecs(40, 30);
    ASSERT_FALSE(even.empty());
    // The first entry is always the uncompressed choice, and the whole list fits within
    // kMaxAviCodecs.
    EXPECT_EQ(even.front().Entry(), kNoCompression);
    EXPECT_LE(even.size(), std::size_t(kMaxAviCodecs));
    // Each entry's text is at most 21 characters long.
    for (const AviCodec& codec : even) EXPECT_LE(codec.Entry().size(), 21u) << codec.Entry();
    // FindAviCodec accepts a lowercase fourcc ("mjpg"), a whole entry ("FFV1 ffv1") or the label
    // of the uncompressed entry; an unknown name gives null.
    ASSERT_NE(FindAviCodec(even, "mjpg"), nullptr);
    EXPECT_EQ(FindAviCodec(even, "mjpg")->Entry(), "MJPG mjpeg");
    EXPECT_EQ(FindAviCodec(even, "FFV1 ffv1")->encoder, "ffv1");
    EXPECT_EQ(FindAviCodec(even, "no compression")->fourcc, "");
    EXPECT_EQ(FindAviCodec(even, "ZZZZ"), nullptr);
    // v210 packs pixels in sixes and 4:2:2 chroma: it starts at 40 x 30 but not at odd sizes.
    if (FindAviCodec(even, "v210")) {
        EXPECT_EQ(FindAviCodec(ListAviCodecs(41, 31), "v210"), nullptr);
    }
}

// A delay of 20 hundredths means 5 frames per second, and all 5 frames must be in each file.
TEST(GifToAviTest, WritesEveryFrameAtTheFirstFramesDelay) {
    if (!HavePeers()) GTEST_SKIP() << "ffmpeg, ffprobe or ImageMagick missing";
    const struct {
        const char* codec;
        const char* probed;
        bool lossless;
    } cases[] = {{kNoCompression, "rawvideo,5/1,5", true},
                 {"MJPG", "mjpeg,5/1,5", false},
                 {"FFV1", "ffv1,5/1,5", true}};
    TempDir dir;
    const std::string gif = WriteAnimation(dir, "20");
    ASSERT_FALSE(gif.empty());
    std::vector<TQBitmap> expected;
    // -coalesce writes each fully composed frame as c0.ppm through c4.ppm at 8 bits, the same
    // layout as ffmpeg's rgb24 output.
    ASSERT_EQ(RunProgram({"convert", gif, "-coalesce", "-depth", "8", dir.File("c%d.ppm")}), 0);
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(
            ReadNetpbm(dir.File("c" + std::to_string(k) + ".ppm"), expected.emplace_back()));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.codec);
        // The first four characters of the codec name the file, for example "MJPG.avi".
        const std::string avi = dir.File(std::string(c.codec).substr(0, 4) + ".avi");
        ConversionControl control;
        const ConversionOutcome outcome =
            ConvertGifToAvi(gif, avi, Codec(24, 16, c.codec), control);
        ASSERT_TRUE(outcome.Succeeded()) << outcome.message;
        EXPECT_EQ(Probe(avi, dir), c.probed);
        // MJPG is lossy, so its pixels are not compared.
        if (!c.lossless) continue;
        // ffmpeg numbers its output frames from 1, which is why frame k is read from d(k+1).ppm.
        ASSERT_EQ(RunProgram({"ffmpeg", "-v", "error", "-y", "-i", avi, "-pix_fmt", "rgb24",
                              dir.File("d%d.ppm")}),
                  0);
        for (int k = 0; k < 5; ++k) {
            TQBitmap decoded;
            ASSERT_TRUE(ReadNetpbm(dir.File("d" + std::to_string(k + 1) + ".ppm"), decoded));
            // An empty FirstDifference means the decoded frame matches ImageMagick's composition
            // pixel for pixel.
            EXPECT_EQ(FirstDifference(expected[std::size_t(k)], decoded), "") << "frame " << k;
        }
    }
}

// No delay in the GIF goes through AviFrameTime(0) = 10 hundredths, so the rate is 10/1 while the
// frame count stays 5.
TEST(GifToAviTest, NoDelayPlaysTenFramesASecond) {
    if (!HavePeers()) GTEST_SKIP() << "ffmpeg, ffprobe or ImageMagick missing";
    TempDir dir;
    const std::string gif = WriteAnimation(dir, "");
    ASSERT_FALSE(gif.empty());
    ConversionControl control;
    ASSERT_TRUE(
        ConvertGifToAvi(gif, dir.File("out.avi"), AviCodec{"", "rawvideo"}, control).Succeeded());
    EXPECT_EQ(Probe(dir.File("out.avi"), dir), "rawvideo,10/1,5");
}

TEST(GifToAviTest, FailuresAndCancelLeaveNoFile) {
    if (!HavePeers()) GTEST_SKIP() << "ffmpeg, ffprobe or ImageMagick missing";
    TempDir dir;
    const std::string gif = WriteAnimation(dir, "20");
    ASSERT_FALSE(gif.empty());
    const std::string avi = dir.File("out.avi");
    // The callback needs the very control it is given, so the pointer is filled in after
    // construction. Cancelling when done reaches 3 stops the conversion partway through.
    ConversionControl* self = nullptr;
    ConversionControl cancelling([&](int done, int) {
        if (done == 3) self->Cancel();
    });
    self = &cancelling;
    EXPECT_EQ(ConvertGifToAvi(gif, avi, AviCodec{"", "rawvideo"}, cancelling).status,
              ConversionOutcome::Status::Cancelled);

    ConversionControl idle;
    // The file has a .gif name but holds text; the failure message must name the file.
    const std::string text = dir.Write("text.gif", std::string("no picture"));
    ConversionOutcome outcome = ConvertGifToAvi(text, avi, AviCodec{"", "rawvideo"}, idle);
    EXPECT_NE(outcome.message.find("text.gif"), std::string::npos) << outcome.message;
    outcome = ConvertGifToAvi(gif, avi, AviCodec{"ZZZZ", "no-such-encoder"}, idle);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Failed);
    outcome = ConvertGifToAvi(gif, dir.File("no-folder/out.avi"), AviCodec{"", "rawvideo"}, idle);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Failed);

    // Only the two inputs may remain: neither the cancelled run nor any failed run leaves an AVI
    // or a partial file behind.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"anim20.gif", "text.gif"}));
}
