// "Convert to Colors": adaptive reduction and mapping onto a given palette.
#include "ops/dither/colour_reduction.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

// ReduceColors and ReducePalette work on a TBitmap32, so each test converts its working picture
// first.
TBitmap32 Display(const TQBitmap& picture) {
    return QBitmapToBitmap32(picture);
}

TEST(ReduceColors, AtMostTwoToTheBitsColoursAllOpaque) {
    const TQBitmap source = NoisePicture(83, 57);
    for (const int bits : {2, 4, 6, 7, 8}) {
        for (const bool dither : {false, true}) {
            TBitmap32 bitmap = Display(source);
            ReduceColors(bitmap, bits, dither);
            const std::set<TPixel> colours = DistinctColours(bitmap);
            // The lower bound, more than half of 2^bits, shows the palette is really filled: at 2
            // bits, noise must end with 3 or 4 colours.
            EXPECT_LE(colours.size(), std::size_t(1) << bits) << bits << " bits";
            EXPECT_GT(colours.size(), std::size_t(1) << (bits - 1)) << bits << " bits";
            // Every resulting colour must be opaque; the ASSERT stops at the first colour that is
            // not.
            for (TPixel colour : colours) ASSERT_EQ(AlphaOf(colour), 255) << bits << " bits";
        }
    }
}

TEST(ReduceColors, PictureThatFitsComesBackUnchanged) {
    // Each colour count fits its bit depth (50 within 64, 200 within 256), so no pixel has to
    // change.
    const struct { int bits, colours; } cases[] = {{2, 4}, {4, 16}, {6, 50}, {8, 200}};
    for (const auto& c : cases) {
        TQBitmap picture(40, 30);
        // Pixel i gets colour index i mod count, scattered by 65599 and kept to 24 bits with alpha
        // 255; index 1 gives 0xFF01003F.
        for (std::size_t i = 0; i < picture.PixelCount(); ++i)
            picture.Bits()[i] =
                0xFF000000u | ((TPixel(i % std::size_t(c.colours)) * 65599u) & 0xFFFFFF);
        for (const bool dither : {false, true}) {
            TBitmap32 bitmap = Display(picture);
            ReduceColors(bitmap, c.bits, dither);
            // An empty string from FirstDifference means every pixel matches; the dithered run is
            // held to the same.
            EXPECT_EQ(FirstDifference(picture, Bitmap32ToQBitmap(bitmap)), "")
                << c.bits << " bits" << (dither ? " dithered" : "");
        }
    }
}

// At 8 bits the palette keeps the twenty system colours: a lone pixel of one of them survives
// exactly among many colours that would otherwise take every palette entry.
TEST(ReduceColors, EightBitsKeepTheSystemColours) {
    // Guards the test's premise that there are twenty system colours.
    ASSERT_EQ(WindowsSystemColours().size(), 20u);
    TQBitmap picture = GradientPicture(120, 120);
    picture.SetPixel(60, 60, 0xFFA6CAF0);
    picture.SetPixel(10, 100, 0xFFFFFBF0);
    TBitmap32 bitmap = Display(picture);
    ReduceColors(bitmap, 8, false);
    EXPECT_EQ(bitmap.Pixel(60, 60), 0xFFA6CAF0u);
    EXPECT_EQ(bitmap.Pixel(10, 100), 0xFFFFFBF0u);
    EXPECT_LE(DistinctColours(bitmap).size(), 256u);
}

// A bitmap with no pixels must stay empty; a single pixel keeps its RGB 0x123456 under 2 bits, and
// its alpha 0x40 becomes 0xFF.
TEST(ReduceColors, EmptyAndOnePixelPictures) {
    TBitmap32 empty;
    ReduceColors(empty, 8, true);
    EXPECT_TRUE(empty.Empty());
    TBitmap32 one(1, 1);
    one.Fill(0x40123456);
    ReduceColors(one, 2, true);
    EXPECT_EQ(one.Pixel(0, 0), 0xFF123456u);
}

// Mapping to the four-gray palette leaves only those four grays.
TEST(ReducePalette, OnlyPaletteColoursRemain) {
    const TPixel grays[] = {0xFF000000, 0xFF676767, 0xFFB6B6B6, 0xFFFFFFFF};
    for (const bool dither : {false, true}) {
        TBitmap32 bitmap = Display(GradientPicture(64, 40, 128));
        ReducePalette(bitmap, grays, dither);
        for (TPixel colour : DistinctColours(bitmap)) {
            EXPECT_TRUE(colour == grays[0] || colour == grays[1] || colour == grays[2] ||
                        colour == grays[3])
                << std::hex << colour;
        }
    }
}

// An empty palette gives nothing to map onto, so even with dithering the pixels must come back as
// they were.
TEST(ReducePalette, EmptyPaletteLeavesThePicture) {
    const TQBitmap picture = NoisePicture(9, 9);
    TBitmap32 bitmap = Display(picture);
    ReducePalette(bitmap, {}, true);
    EXPECT_EQ(FirstDifference(picture, Bitmap32ToQBitmap(bitmap)), "");
}

}  // namespace
