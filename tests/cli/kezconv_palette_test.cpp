// kezconv's palette effects: a built-in palette by name, a palette file by path, and the
// names and files it refuses before converting anything.
#include <gtest/gtest.h>

#include <filesystem>

#include "ops/dither/colour_reduction.h"
#include "ops/palette/palette_reduction.h"
#include "readers/read_image.h"
#include "tests/cli/kezconv_run.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(KezconvPalettes, MapsOntoNamedPalettesAndPaletteFiles) {
    TempDir dir;
    const std::string input = dir.File("plasma.png");
    ASSERT_TRUE(WritePlasma(input, 40, 30, 5));
    TQBitmap source;
    // The input is decoded once here so that every case builds its expected picture from the same
    // pixels kezconv reads.
    ASSERT_EQ(ReadImage(input, "", source), kReadOk);
    // A GIMP palette with CRLF line ends and exactly two entries, 255 0 0 and 0 0 255, each
    // followed by a tab and a hex name.
    const std::string gimp =
        dir.Write("two.gpl", std::string("GIMP Palette\r\nName: two\r\n#\r\n255 0 0\tff0000\r\n"
                                         "0 0 255\t0000ff\r\n"));
    // The file's two entries as pixels with the top byte set. They are handed to the library
    // directly, so the file case can be checked without the library reading the palette file.
    const TPixel redBlue[] = {0xFFFF0000, 0xFF0000FF};
    // Each case pairs one -e effect with the library call that must give identical pixels. The
    // last case selects the effect by its number, -7, with dithering on.
    const struct {
        std::string effect;
        const char* builtIn;  // the palette named, or nullptr for the file's red and blue
        bool dither;
    } cases[] = {
        {"palette=pico-8", "pico-8", false},
        {"palette-floyd=ink", "ink", true},
        {"palette-file=" + gimp, nullptr, false},
        {"-7=" + gimp, nullptr, true},
    };
    for (const auto& c : cases) {
        // Every case writes the same out.png, so each comparison reads the run just made.
        const Outcome run = Kezconv(dir, {input, dir.File("out.png"), "-e", c.effect});
        ASSERT_EQ(run.status, 0) << c.effect << run.err;
        // The expected picture is reduced in place by the routine the effect names, using the same
        // dither flag.
        TBitmap32 expected = QBitmapToBitmap32(source);
        if (c.builtIn)
            ReduceToNamedPalette(expected, c.dither, c.builtIn);
        else
            ReducePalette(expected, redBlue, c.dither);
        TQBitmap written;
        ASSERT_EQ(ReadImage(dir.File("out.png"), "", written), kReadOk);
        // An empty string from FirstDifference means no pixel differs.
        EXPECT_EQ(FirstDifference(Bitmap32ToQBitmap(expected), written), "") << c.effect;
    }
}

// A palette that does not exist is a usage error, never a silent fallback to another one.
TEST(KezconvPalettes, UnknownNamesAndBadFilesAreUsageErrors) {
    TempDir dir;
    const std::string input = dir.File("plasma.png");
    ASSERT_TRUE(WritePlasma(input, 8, 8));
    // A JASC palette whose only entry has a red of 300, which no byte can hold.
    const std::string junk = dir.Write("junk.pal", std::string("JASC-PAL\n0100\n1\n300 0 0\n"));
    // Palette names are matched exactly: pico-8 works above, but PICO-8 is unknown, and the
    // message goes on to list the palettes starting with 15p-dx.
    const struct {
        std::string effect;
        std::string message;
    } cases[] = {
        {"palette=PICO-8", "unknown palette \"PICO-8\"; the palettes are 15p-dx, "},
        {"palette-floyd", "effect \"palette-floyd\" needs a palette name"},
        {"palette-file=", "needs a palette file"},
        {"palette-file-floyd=" + junk, "Invalid Palette File \"" + junk + "\""},
        {"palette-file=" + dir.File("missing.gpl"), "Invalid Palette File"},
    };
    for (const auto& c : cases) {
        const Outcome run = Kezconv(dir, {input, dir.File("out.png"), "-e", c.effect});
        // Status 2 is the usage error, expected for each case, including a file that is missing.
        EXPECT_EQ(run.status, 2) << c.effect;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Every case fails before converting, so out.png must never appear.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.png")));
}

}  // namespace
