// kezconv's batches and standard streams: no input of a run is ever overwritten, outputs and
// messages do not depend on how many files are converted at once, and "-" reads standard
// input and writes standard output.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/qfile.h"
#include "readers/read_image.h"
#include "tests/cli/kezconv_run.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// A batch whose outputs fall on its own inputs, in every order: each input keeps its bytes
// unless it is converted onto itself, and every skipped input is named.
TEST(KezconvBatch, OutputsNeverOverwriteAnotherInput) {
    struct Case {
        std::vector<std::string> inputs;  // names in the folder
        std::vector<std::string> untouched;
        int skipped;
    };
    const Case cases[] = {
        {{"pic.tif", "pic.bmp"}, {"pic.tif"}, 1},
        {{"pic.bmp", "pic.tif"}, {"pic.tif"}, 1},
        {{"pic.tif", "pic.png", "pic.bmp"}, {"pic.tif", "pic.png"}, 2},
        {{"pic.png", "pic.tif"}, {"pic.tif", "pic.png"}, 1},  // both want pic.bmp
        {{"pic.tif", "./pic.bmp"}, {"pic.tif"}, 1},           // another spelling of an input
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const char* name : {"pic.tif", "pic.bmp", "pic.png"})
            ASSERT_TRUE(WritePlasma(dir.File(name), 6, 4, int(name[4])));
        const auto tif = ReadWholeFile(dir.File("pic.tif")),
                   png = ReadWholeFile(dir.File("pic.png"));
        std::vector<std::string> arguments = {"-f", "bmp"};
        for (const std::string& input : c.inputs) arguments.push_back(dir.File(input));
        const Outcome run = Kezconv(dir, arguments);
        const std::string label = c.inputs.front() + " first";
        EXPECT_EQ(run.status, 1) << label;
        std::size_t skips = 0;
        for (std::size_t at = run.err.find("Skipped"); at != std::string::npos;
             at = run.err.find("Skipped", at + 1))
            ++skips;
        EXPECT_EQ(skips, std::size_t(c.skipped)) << label << ": " << run.err;
        EXPECT_EQ(ReadWholeFile(dir.File("pic.tif")), tif) << label;
        EXPECT_EQ(ReadWholeFile(dir.File("pic.png")), png) << label;
        // The bitmap itself was converted onto itself (or skipped): it is still a picture.
        TQBitmap picture;
        EXPECT_EQ(ReadImage(dir.File("pic.bmp"), "", picture), kReadOk) << label;
    }
}

TEST(KezconvBatch, ManyThreadsGiveTheSameFilesAndMessagesInOrder) {
    TempDir dir;
    std::vector<std::string> inputs;
    for (int i = 0; i < 24; ++i) {
        const std::string name = dir.File("in" + std::to_string(i) + ".png");
        if (i % 5 == 3) {
            dir.Write("in" + std::to_string(i) + ".png", std::string("not a picture"));
        } else {
            ASSERT_TRUE(WritePlasma(name, 9 + i, 7, i));
        }
        inputs.push_back(name);
    }
    const auto convert = [&](const std::string& jobs, const std::string& folder) {
        std::vector<std::string> arguments = {"-j", jobs, "-o", dir.File(folder), "-f", "gif"};
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        return Kezconv(dir, arguments);
    };
    const Outcome one = convert("1", "one"), four = convert("4", "four");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(four.status, 1);
    EXPECT_EQ(one.err, four.err);
    EXPECT_NE(one.err.find("in3.png"), std::string::npos) << one.err;
    EXPECT_LT(one.err.find("in3.png"), one.err.find("in8.png"));
    for (int i = 0; i < 24; ++i) {
        const std::string name = "in" + std::to_string(i) + ".gif";
        EXPECT_EQ(ReadWholeFile(dir.File("one/" + name)), ReadWholeFile(dir.File("four/" + name)))
            << name;
    }
}

// "-" as input: the bytes of standard input, recognised by content; "-" as output: standard
// output in the format -f names. Piping a picture through gives the same file as converting
// it by name.
TEST(KezconvBatch, StandardInputAndOutput) {
    TempDir dir;
    const std::string png = dir.File("pic.png");
    ASSERT_TRUE(WritePlasma(png, 11, 5));
    for (const char* source : {"pic.png", "pic.gif", "pic.tif", "pic.bmp"}) {
        const std::string input = dir.File(source);
        // TIFF comes from ImageMagick (there is no TIFF writer); the others from us.
        if (input == dir.File("pic.tif")) {
            ASSERT_TRUE(WritePlasma(input, 11, 5));
        } else if (input != png) {
            ASSERT_EQ(Kezconv(dir, {png, input}).status, 0) << source;
        }
        ASSERT_EQ(Kezconv(dir, {input, dir.File("by-name.bmp")}).status, 0) << source;
        // The content tells the format: the piped copy has no name at all.
        const std::string unnamed = dir.Write("unnamed", ReadWholeFile(input));
        const Outcome piped = Kezconv(dir, {"-f", "bmp", "-", "-"}, unnamed);
        ASSERT_EQ(piped.status, 0) << source << ": " << piped.err;
        EXPECT_EQ(piped.out, FileText(dir.File("by-name.bmp"))) << source;
    }
    const Outcome toFile = Kezconv(dir, {"-", dir.File("from-stdin.png")}, png);
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("from-stdin.png")));
    const Outcome empty = Kezconv(dir, {"-f", "png", "-", "-"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "Standard input is empty\n");
}

}  // namespace
