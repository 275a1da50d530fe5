// Mapping onto the built-in palettes and onto palettes given as effect arguments.
#include "ops/palette/palette_reduction.h"

#include <gtest/gtest.h>

#include <set>

#include "ops/dither/colour_reduction.h"
#include "ops/palette/built_in_palettes.h"
#include "ops/palette/palette_text.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace ops_fixtures;

bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

int SquaredDistance(TPixel a, TPixel b) {
    const int dr = RedOf(a) - RedOf(b), dg = GreenOf(a) - GreenOf(b), db = BlueOf(a) - BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

TEST(ReduceToNamedPalette, TwoBitGrayscaleLeavesOnlyItsFourGrays) {
    TBitmap32 bitmap = QBitmapToBitmap32(GradientPicture(64, 40, 128));
    ReduceToNamedPalette(bitmap, false, "2-bit-grayscale");
    EXPECT_EQ(DistinctColours(bitmap),
              (std::set<TPixel>{0xFF000000, 0xFF676767, 0xFFB6B6B6, 0xFFFFFFFF}));
}

// With dithering too, every pixel takes a colour of the chosen palette, whichever it is.
TEST(ReduceToNamedPalette, EveryPixelTakesAColourOfThePalette) {
    const TBitmap32 source = QBitmapToBitmap32(NoisePicture(23, 17));
    for (const BuiltInPalette& palette : BuiltInPalettes()) {
        const TPalette colours = PaletteFromText(palette.colours);
        const std::set<TPixel> allowed(colours.begin(), colours.end());
        for (const bool dither : {false, true}) {
            TBitmap32 bitmap = source.Clone();
            ReduceToNamedPalette(bitmap, dither, palette.name);
            for (const TPixel colour : DistinctColours(bitmap))
                ASSERT_TRUE(allowed.count(colour)) << palette.name << " " << std::hex << colour;
        }
    }
}

// The effect's text is colour text, or with kNamedPaletteArgument a palette's name; an unknown
// name takes the first palette, and text that is no palette leaves the picture alone.
TEST(ReduceToPaletteArgument, EffectsRunTheGivenPalette) {
    const TBitmap32 source = QBitmapToBitmap32(GradientPicture(30, 20));
    const TPixel redBlue[] = {0xFFFF0000, 0xFF0000FF};
    struct Case {
        int id;
        EffectArguments arguments;
        TBitmap32 expected;
    };
    const auto reduced = [&](auto reduce) {
        TBitmap32 bitmap = source.Clone();
        reduce(bitmap);
        return bitmap;
    };
    const Case cases[] = {
        {-6, {kNamedPaletteArgument, 0, "pico-8"}, reduced([](TBitmap32& b) {
             ReduceToNamedPalette(b, false, "pico-8");
         })},
        {-7, {kNamedPaletteArgument, 0, "no-such-palette"}, reduced([](TBitmap32& b) {
             ReduceToNamedPalette(b, true, "15p-dx");
         })},
        {-7, {kPaletteColoursArgument, 0, "ff0000,0000FF"}, reduced([&](TBitmap32& b) {
             ReducePalette(b, redBlue, true);
         })},
        {-6, {kPaletteColoursArgument, 0, "palette.gpl"}, source.Clone()},
        {-6, {kPaletteColoursArgument, 0, ""}, source.Clone()},
    };
    for (const Case& c : cases) {
        TBitmap32 bitmap = source.Clone();
        ApplyEffect(c.id, bitmap, c.arguments);
        EXPECT_TRUE(SamePixels(bitmap, c.expected)) << c.id << " " << c.arguments.text;
    }
}

// ImageMagick's remap without dithering looks for the nearest palette colour too: where the two
// choices differ, ours must be at least as near.
TEST(ReduceToNamedPalette, NearestColoursAgreeWithImageMagickRemap) {
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    const std::string picture = dir.File("plasma.png");
    ASSERT_TRUE(WritePlasma(picture, 96, 64, 3));
    TQBitmap source;
    ASSERT_TRUE(PeerDecode(picture, source));
    for (const char* name : {"famicube", "2-bit-grayscale"}) {
        const TPalette palette =
            PaletteFromText(BuiltInPalettes()[FindBuiltInPalette(name)].colours);
        std::vector<std::string> command = {"convert", "-size", "1x1"};
        for (const TPixel colour : palette) command.push_back("xc:#" + PaletteText({&colour, 1}));
        const std::string paletteImage = dir.File("palette.png");
        command.insert(command.end(), {"+append", paletteImage});
        ASSERT_EQ(RunProgram(command), 0);
        TQBitmap remapped;
        ASSERT_TRUE(PeerDecode(picture, remapped, {"+dither", "-remap", paletteImage}));
        TBitmap32 ours = QBitmapToBitmap32(source);
        ReduceToNamedPalette(ours, false, name);
        ASSERT_EQ(remapped.PixelCount(), ours.PixelCount());
        int differences = 0;
        for (std::size_t i = 0; i < ours.PixelCount(); ++i) {
            const TPixel original = source.Bits()[i], mine = ours.Bits()[i],
                         theirs = remapped.Bits()[i];
            if (mine == theirs) continue;
            ASSERT_LE(SquaredDistance(original, mine), SquaredDistance(original, theirs))
                << name << " pixel " << i << std::hex << ": 0x" << original << " gave 0x" << mine
                << ", ImageMagick 0x" << theirs;
            ++differences;
        }
        // ImageMagick searches only near the colour's own cell, so it misses the nearest
        // entry now and then (one pixel in twelve with famicube); most pixels must still agree.
        EXPECT_LT(differences, int(ours.PixelCount() / 4)) << name;
    }
}

}  // namespace
