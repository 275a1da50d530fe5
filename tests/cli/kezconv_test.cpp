// kezconv as a user runs it: exit status, messages and the pictures it writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/qfile.h"
#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs kezconv with the arguments, catching what it prints.
Outcome Kezconv(const TempDir& dir, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), KEZCONV_PATH);
    const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
    Outcome run;
    run.status = RunProgram(arguments, out, err);
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

TEST(Kezconv, UsageErrorsExitWithTwo) {
    TempDir dir;
    EXPECT_EQ(Kezconv(dir, {}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"--bogus"}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"only-one-argument.png"}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"--info"}).status, 2);
    const Outcome wrongOutput = Kezconv(dir, {"in.gif", "out.xyz"});
    EXPECT_EQ(wrongOutput.status, 2);
    EXPECT_NE(wrongOutput.err.find("must end in .png"), std::string::npos) << wrongOutput.err;
}

TEST(Kezconv, HelpAndVersion) {
    TempDir dir;
    const Outcome help = Kezconv(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("kezconv --info INPUT"), std::string::npos);
    const Outcome version = Kezconv(dir, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("kezconv ", 0), 0u);
}

TEST(Kezconv, InfoPrintsOneLinePerFileAndExactFailureMessages) {
    TempDir dir;
    const std::string png = dir.File("pic.png");
    ASSERT_EQ(RunProgram({"convert", "-size", "7x5", "xc:green", png}), 0);
    dir.Write("empty.koa", std::string());
    {
        std::ofstream big(dir.File("big.koa"), std::ios::binary);
        big.seekp(15728640);
        big.put('\0');
    }
    dir.Write("junk.koa", std::string(10003, 'x'));
    dir.Write("broken.gif", std::string("GIF89a"));
    const Outcome run =
        Kezconv(dir, {"--info", png, dir.File("missing.gif"), dir.File("empty.koa"),
                      dir.File("big.koa"), dir.File("junk.koa"), dir.File("broken.gif")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, png + ": PNG 7x5 (general formats)\n");
    EXPECT_EQ(run.err,
              "File \"missing.gif\" does not exist\n"
              "File \"empty.koa\" is empty\n"
              "Image \"big.koa\" is too big\n"
              "Image \"junk.koa\" is in unsupported format\n"
              "Image \"broken.gif\" is not a valid GIF file\n");
}

// The pictures of the done-criteria: a JPEG without extension, a GIF, a PNG and a TIFF become
// PNGs with the pixels ImageMagick decodes from the inputs.
TEST(Kezconv, ConvertsToPngWithThePeersPixels) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int tolerance;
    };
    const Case cases[] = {
        {"photo.jpg", {"-quality", "85"}, 1},
        {"palette.gif", {"-colors", "64"}, 0},
        {"rgba.png",
         {"-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel", "-depth", "8"},
         0},
        {"deep.tif", {"-depth", "8", "-compress", "lzw"}, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> command = {"convert", "-seed", "3", "-size", "48x31", "plasma:"};
        command.insert(command.end(), c.options.begin(), c.options.end());
        command.push_back(dir.File(c.name));
        ASSERT_EQ(RunProgram(command), 0) << c.name;
        std::string input = dir.File(c.name);
        if (std::string(c.name) == "photo.jpg") {
            // The JPEG travels without an extension.
            const auto bytes = ReadWholeFile(input);
            input = dir.Write("photo", bytes);
        }
        const std::string output = dir.File("out.png");
        const Outcome run = Kezconv(dir, {input, output});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        TQBitmap expected, written;
        ASSERT_TRUE(PeerDecode(input, expected, {"-alpha", "on"})) << c.name;
        ASSERT_TRUE(PeerDecode(output, written, {"-alpha", "on"})) << c.name;
        EXPECT_EQ(FirstDifference(expected, written, c.tolerance), "") << c.name;
    }
}

TEST(Kezconv, FailedConversionLeavesTheOldOutput) {
    TempDir dir;
    const std::string output = dir.Write("out.png", std::string("precious"));
    const Outcome run = Kezconv(dir, {dir.File("missing.tif"), output});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "File \"missing.tif\" does not exist\n");
    const auto bytes = ReadWholeFile(output);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "precious");
}

}  // namespace
