// kezconv's video conversions: which command a pair of names picks, the messages of failures
// on standard error with exit status 1, and the usage errors of the video options.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/kezconv_run.h"
#include "tests/support/peer_tools.h"

namespace fs = std::filesystem;

TEST(KezconvVideoTest, ConvertsBetweenGifFramesAndVideos) {
    // The test is skipped when ImageMagick's convert or ffprobe cannot be found.
    if (!HaveProgram("convert") || !HaveProgram("ffprobe")) GTEST_SKIP() << "peers missing";
    TempDir dir;
    // Four 16 by 16 frames, red, blue, lime and white, each with a delay of 5.
    ASSERT_EQ(RunProgram({"convert", "-delay", "5", "-size", "16x16", "xc:red", "xc:blue",
                          "xc:lime", "xc:white", dir.File("in.gif")}),
              0);
    // With --codec, a GIF written to an .avi becomes a video using that codec.
    Outcome run = Kezconv(dir, {"--codec", "MJPG", dir.File("in.gif"), dir.File("out.avi")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.File("out.avi")));
    // From the names alone, an .avi to a .gif picks the video-to-GIF conversion.
    run = Kezconv(dir, {dir.File("out.avi"), dir.File("back.gif")});
    ASSERT_EQ(run.status, 0) << run.err;
    fs::create_directory(dir.File("frames"));
    // [NUM] in the output name becomes each frame's number, so with four frames f4.png must exist.
    run = Kezconv(dir, {"--frames", dir.File("in.gif"), dir.File("frames/f[NUM].png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.File("frames/f4.png")));
    // The folder holds only PNG frames, so joining finds nothing and fails with 1.
    run = Kezconv(dir, {"--join-gifs", dir.File("frames"), dir.File("frames/joined.gif")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "No GIF images found\n");
}

TEST(KezconvVideoTest, FailuresAndUsageErrors) {
    TempDir dir;
    dir.Write("note.avi", std::string("not a video"));
    // A text file named .avi fails as a conversion with status 1, and leaves no out.gif.
    Outcome run = Kezconv(dir, {dir.File("note.avi"), dir.File("out.gif")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Conversion Failed. Unsupported codec\n");
    EXPECT_FALSE(fs::exists(dir.File("out.gif")));

    // Argument lists and the status each must give. --codec is refused whenever the output is not
    // a video, whether PNG to BMP or AVI to GIF.
    const struct {
        std::vector<std::string> arguments;
        int status;
    } usage[] = {
        {{"--codec", "MJPG", "a.png", "b.bmp"}, 2},
        {{"--codec", "MJPG", "a.avi", "b.gif"}, 2},
        {{"--frames", "a.gif"}, 2},
        {{"--join-gifs", "folder", "out.gif", "more"}, 2},
        {{"--frames", dir.File("note.avi"), dir.File("f.gif")}, 1},  // no [NUM]
    };
    for (const auto& u : usage) {
        run = Kezconv(dir, u.arguments);
        EXPECT_EQ(run.status, u.status) << u.arguments.front() << " " << run.err;
        // Every case, whatever its status, must explain itself on stderr.
        EXPECT_FALSE(run.err.empty());
    }
}
