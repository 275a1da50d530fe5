// kezconv as a user runs it: exit status, messages and the pictures it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/qfile.h"
#include "ops/effect_table.h"
#include "readers/read_image.h"
#include "tests/cli/kezconv_run.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// Each malformed command line exits with 2. In most of these cases the input named does not exist,
// so the arguments are rejected before any file is read.
TEST(Kezconv, UsageErrorsExitWithTwo) {
    TempDir dir;
    EXPECT_EQ(Kezconv(dir, {}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"--bogus"}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"only-one-argument.png"}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"--info"}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"-o", dir.Path(), "in.png"}).status, 2);  // -o without -f
    EXPECT_EQ(Kezconv(dir, {"-f", "png"}).status, 2);                 // no input
    EXPECT_EQ(Kezconv(dir, {"in.png", "-f"}).status, 2);              // -f without a value
    EXPECT_EQ(Kezconv(dir, {"--list-formats", "extra"}).status, 2);
    // A job count must be a positive whole number: both 0 and "many" are refused.
    EXPECT_EQ(Kezconv(dir, {"-j", "0", "-f", "png", "in.png"}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"--jobs", "many", "-f", "png", "in.png"}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"in.png", "-"}).status, 2);  // standard output without -f
    EXPECT_EQ(Kezconv(dir, {"-f", "png", "a.png", "-", "b.png"}).status, 2);  // - in a batch
    EXPECT_EQ(Kezconv(dir, {"in.png", "out.png", "--info"}).status, 2);  // a command, not first
    const Outcome unknown = Kezconv(dir, {"--bogus"});
    // The unknown-option message is two lines on stderr: the problem, then a pointer to --help.
    EXPECT_EQ(unknown.err,
              "kezconv: unknown option --bogus\nTry \"kezconv --help\" for the usage.\n");
}

// A format without a writer is not a usage error but a failed conversion, and nothing is
// written, not even an empty file.
TEST(Kezconv, OutputWithoutWriterFailsAndWritesNothing) {
    TempDir dir;
    const std::string png = dir.File("in.png");
    // ImageMagick's convert makes a 4 by 4 red PNG as the input.
    ASSERT_EQ(RunProgram({"convert", "-size", "4x4", "xc:red", png}), 0);
    const Outcome single = Kezconv(dir, {png, dir.File("out.jpeg")});
    EXPECT_EQ(single.status, 1);
    // The message quotes only the output's file name and names the format in capitals.
    EXPECT_EQ(single.err, "Cannot save \"out.jpeg\": there is no writer for JPEG files\n");
    EXPECT_FALSE(FileExists(dir.File("out.jpeg")));
    // A batch format without a writer is a bad value: nothing is tried.
    const Outcome many = Kezconv(dir, {"-f", "xyz", png, dir.File("other.tif")});
    EXPECT_EQ(many.status, 2);
    EXPECT_NE(many.err.find("there is no writer for XYZ files"), std::string::npos) << many.err;
    // The batch is refused before any conversion, so no in.xyz appears beside the input.
    EXPECT_FALSE(FileExists(dir.File("in.xyz")));
}

TEST(Kezconv, ConvertsManyIntoAFolder) {
    TempDir dir;
    const std::string first = dir.File("first.png"), second = dir.File("second.tif");
    ASSERT_EQ(RunProgram({"convert", "-size", "5x3", "xc:red", first}), 0);
    ASSERT_EQ(RunProgram({"convert", "-size", "2x9", "xc:blue", second}), 0);
    // The output folder and its parents are made when missing.
    const Outcome run = Kezconv(
        dir, {"-o", dir.File("out/deeper"), "-f", ".BMP", first, second, dir.File("missing.png")});
    // One missing input makes the whole run exit with 1, but the other inputs are still converted.
    EXPECT_EQ(run.status, 1);  // the missing input fails; the others are written
    EXPECT_EQ(run.err, "File \"missing.png\" does not exist\n");
    TQBitmap picture;
    // The width of the first output (5) and the height of the second (9) show that each was
    // written from its own input.
    ASSERT_EQ(ReadImage(dir.File("out/deeper/first.BMP"), "", picture), kReadOk);
    EXPECT_EQ(picture.Width(), 5);
    ASSERT_EQ(ReadImage(dir.File("out/deeper/second.BMP"), "", picture), kReadOk);
    EXPECT_EQ(picture.Height(), 9);
    // Without -o each output goes beside its input.
    EXPECT_EQ(Kezconv(dir, {"-f", "gif", first}).status, 0);
    EXPECT_TRUE(FileExists(dir.File("first.gif")));
}

TEST(Kezconv, HelpAndVersion) {
    TempDir dir;
    const Outcome help = Kezconv(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("kezconv --info INPUT"), std::string::npos);
    const Outcome version = Kezconv(dir, {"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with a start position of 0 checks that the output begins with "kezconv ".
    EXPECT_EQ(version.out.rfind("kezconv ", 0), 0u);
    for (const char* library : {"libjpeg", "libpng ", "giflib ", "libtiff ", "zlib ", "Qt 6."})
        EXPECT_NE(version.out.find(library), std::string::npos) << version.out;
}

TEST(Kezconv, InfoPrintsOneLinePerFileAndExactFailureMessages) {
    TempDir dir;
    const std::string png = dir.File("pic.png");
    ASSERT_EQ(RunProgram({"convert", "-size", "7x5", "xc:green", png}), 0);
    dir.Write("empty.koa", std::string());
    {
        // Seeking 2^30 bytes and writing one byte makes a file of 2^30 + 1 bytes, which must be
        // reported as too big.
        std::ofstream big(dir.File("big.koa"), std::ios::binary);
        big.seekp(std::streamoff(1) << 30);
        big.put('\0');
    }
    // Ten thousand and three bytes, the same size as the accepted .koa inputs, yet reported as an
    // unsupported format.
    dir.Write("junk.xyz", std::string(10003, 'x'));
    // Only the GIF signature, with nothing after it.
    dir.Write("broken.gif", std::string("GIF89a"));
    const Outcome run =
        Kezconv(dir, {"--info", png, dir.File("missing.gif"), dir.File("empty.koa"),
                      dir.File("big.koa"), dir.File("junk.xyz"), dir.File("broken.gif")});
    // Successes print to stdout and each failure prints one line to stderr, in argument order. One
    // failure is enough to make the status 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, png + ": PNG 7x5 (general formats)\n");
    EXPECT_EQ(run.err,
              "File \"missing.gif\" does not exist\n"
              "File \"empty.koa\" is empty\n"
              "Image \"big.koa\" is too big\n"
              "Image \"junk.xyz\" is in unsupported format\n"
              "Image \"broken.gif\" is not a valid GIF file\n");
}

// The pictures of the done-criteria: a JPEG without extension, a GIF, a PNG and a TIFF become
// PNGs with the pixels ImageMagick decodes from the inputs.
TEST(Kezconv, ConvertsToPngWithThePeersPixels) {
    // The tolerance is the allowed per-channel difference: 1 for the JPEG, 0 for the lossless
    // formats.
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
        // -seed 3 makes ImageMagick's plasma picture the same on every run.
        std::vector<std::string> command = {"convert", "-seed", "3", "-size", "48x31", "plasma:"};
        command.insert(command.end(), c.options.begin(), c.options.end());
        command.push_back(dir.File(c.name));
        ASSERT_EQ(RunProgram(command), 0) << c.name;
        std::string input = dir.File(c.name);
        // The JPEG is copied to a name without an extension, so kezconv has to recognise it by its
        // content.
        if (std::string(c.name) == "photo.jpg") {
            // The JPEG travels without an extension.
            const auto bytes = ReadWholeFile(input);
            input = dir.Write("photo", bytes);
        }
        const std::string output = dir.File("out.png");
        const Outcome run = Kezconv(dir, {input, output});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        TQBitmap expected, written;
        // Both files are decoded by ImageMagick with alpha on, so the comparison does not depend
        // on kezconv's own reader.
        ASSERT_TRUE(PeerDecode(input, expected, {"-alpha", "on"})) << c.name;
        ASSERT_TRUE(PeerDecode(output, written, {"-alpha", "on"})) << c.name;
        EXPECT_EQ(FirstDifference(expected, written, c.tolerance), "") << c.name;
    }
}

TEST(Kezconv, FailedConversionLeavesTheOldOutput) {
    TempDir dir;
    // The old output holds the bytes "precious", which must still be there after the failed run.
    const std::string output = dir.Write("out.png", std::string("precious"));
    const Outcome run = Kezconv(dir, {dir.File("missing.tif"), output});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "File \"missing.tif\" does not exist\n");
    const auto bytes = ReadWholeFile(output);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "precious");
}

// Effects given with -e run in order before writing and give the library's own pixels.
TEST(Kezconv, EffectChainsMatchTheLibrary) {
    TempDir dir;
    const std::string input = dir.File("plasma.png");
    ASSERT_TRUE(WritePlasma(input, 40, 30, 4));
    TQBitmap source;
    ASSERT_EQ(ReadImage(input, "", source), kReadOk);
    // One library effect: its number and the arguments ApplyEffect gets.
    struct Step {
        int id;
        EffectArguments arguments;
    };
    struct Case {
        std::vector<std::string> effects;
        std::vector<Step> library;
    };
    // Effect names map to numbers; for example, gray-levels-floyd is 37 and undither is 14.
    // "67=444" and "-4=4" select effects by number, including negative ones. Bare gray-levels
    // takes 16, and resize-image without a method uses Lanczos.
    const Case cases[] = {
        {{"-e", "dither-floyd-steinberg"}, {{1, {0, 0, ""}}}},
        {{"-e", "gray-levels-floyd=16", "-e", "undither"}, {{37, {16, 0, ""}}, {14, {0, 0, ""}}}},
        {{"-e", "67=444", "-e", "-4=4"}, {{67, {444, 0, ""}}, {-4, {4, 0, ""}}}},
        {{"-e", "gray-levels"}, {{2, {16, 0, ""}}}},  // the default value
        {{"-e", "sepia=25", "-e", "insta-filter-nashville=50", "-e", "swap-channels-gbr"},
         {{3, {25, 0, ""}}, {59, {50, 0, ""}}, {20, {0, 0, ""}}}},
        {{"-e", "resize-image=21x13:Hermite", "-e", "resize-canvas=30x10:BR"},
         {{-1, {21, 13, "Hermite"}}, {79, {30, 10, "BR"}}}},
        {{"-e", "resize-image=80x60"}, {{-1, {80, 60, "Lanczos"}}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {input, dir.File("out.png")};
        arguments.insert(arguments.end(), c.effects.begin(), c.effects.end());
        const Outcome run = Kezconv(dir, arguments);
        // c.effects[1] is the first effect's text, used to label failures.
        ASSERT_EQ(run.status, 0) << c.effects[1] << run.err;
        TBitmap32 expected = QBitmapToBitmap32(source);
        // The steps run in the same order as the -e options.
        for (const Step& step : c.library) ApplyEffect(step.id, expected, step.arguments);
        TQBitmap written;
        ASSERT_EQ(ReadImage(dir.File("out.png"), "", written), kReadOk);
        EXPECT_EQ(FirstDifference(Bitmap32ToQBitmap(expected), written), "") << c.effects[1];
    }
}

TEST(Kezconv, BadEffectsAreUsageErrorsNamingTheProblem) {
    TempDir dir;
    const struct {
        const char* effect;
        const char* message;
    } cases[] = {
        {"no-such-effect", "unknown effect \"no-such-effect\""},
        {"gray-levels=3000", "value 3000 of effect \"gray-levels\" is out of range 2..256"},
        {"gray-levels=many", "needs a whole number"},
        {"high-color=300", "not one of its layouts"},
        {"undither=5", "takes no value"},
        {"mesh=3", "effect \"mesh\" takes no value"},
        {"999", "unknown effect \"999\""},
        {"resize-image", "needs a size: resize-image=WIDTHxHEIGHT[:METHOD]"},
        {"resize-canvas=10", "needs a size: resize-canvas=WIDTHxHEIGHT[:ANCHOR]"},
        {"resize-image=0x5", "The new size must be between 1 and 16000 pixels"},
        {"resize-canvas=16001x5:C", "The new size must be between 1 and 16000 pixels"},
    };
    for (const auto& c : cases) {
        // in.png does not exist, yet status 2 is expected, so the effects are checked before any
        // input is read.
        const Outcome run = Kezconv(dir, {"in.png", "out.png", "-e", c.effect});
        EXPECT_EQ(run.status, 2) << c.effect;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    const Outcome listed = Kezconv(dir, {"--list-effects"});
    EXPECT_EQ(listed.status, 0);
    // Each listed effect shows two spaces, its number, two spaces, name=VALUE, then its range and
    // default.
    EXPECT_NE(listed.out.find("  37  gray-levels-floyd=VALUE  (2..256; default 16)\n"),
              std::string::npos)
        << listed.out;
}

}  // namespace
