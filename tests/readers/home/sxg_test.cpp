// SXG pictures: both pixel formats, both kinds of colour word, and headers whose offsets or
// size the file cannot hold.
#include "readers/home/sxg.h"

#include <gtest/gtest.h>

#include "tests/readers/home/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace home_reference;

// The header with the palette right after it and the pixels right after the palette.
Bytes Sxg(std::uint8_t format, unsigned width, unsigned height, const Bytes& palette,
          const Bytes& pixels) {
    const unsigned paletteOffset = 2, pixelOffset = unsigned(palette.size());
    return Bytes{0x7F, 'S', 'X', 'G', 1, 2, 3, format} + WordLE(width) + WordLE(height) +
           WordLE(paletteOffset) + WordLE(pixelOffset) + palette + pixels;
}

TEST(Sxg, ColourWordsInBothForms) {
    // Bit 15 set: 5-bit fields shifted up; clear: each field a level of the ramp.
    EXPECT_EQ(SxgColour(0x8000 | 31 << 10 | 1 << 5 | 16), Opaque(0xF80880));
    EXPECT_EQ(SxgColour(24 << 10 | 1 << 5 | 12), Opaque(0xFF0A7F));
    EXPECT_EQ(SxgColour(25 << 10 | 26 << 5 | 31), Opaque(0x8D40FF));
}

TEST(Sxg, FourAndEightBitPixelsThroughThePalette) {
    const Bytes palette = WordLE(0x8000 | 31 << 10) + WordLE(24 << 5) + WordLE(0x801F);
    const TPixel red = Opaque(0xF80000), green = Opaque(0x00FF00), blue = Opaque(0x0000F8);
    TQBitmap image;
    // Three 4-bit pixels a row start each row on a new byte; index 3 is past the palette.
    ASSERT_EQ(ReadBytesWithKey(Sxg(1, 3, 2, palette, {0x01, 0x20, 0x23, 0x10}), "SXG", image),
              kReadOk);
    const TPixel four[] = {red, green, blue, blue, 0, green};
    EXPECT_EQ(FirstDifference(Raster(3, 2, [&](int x, int y) { return four[y * 3 + x]; }), image),
              "");
    ASSERT_EQ(ReadBytesWithKey(Sxg(0, 2, 2, palette, {2, 1, 0, 200}), "SXG", image), kReadOk);
    const TPixel eight[] = {blue, green, red, 0};
    EXPECT_EQ(FirstDifference(Raster(2, 2, [&](int x, int y) { return eight[y * 2 + x]; }), image),
              "");
}

TEST(Sxg, DamagedHeaders) {
    const Bytes palette = WordLE(0x801F);
    const Bytes good = Sxg(0, 4, 4, palette, Bytes(16, 0));
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(good, "SXG", image), kReadOk);
    EXPECT_EQ(CheckTruncatedDecode(good, "SXG", good.size() - 5), "");

    Bytes paletteBeyond = good, pixelsBeyond = good, noSignature = good;
    paletteBeyond[12] = 0xF0;
    pixelsBeyond[14] = 0xF0;
    noSignature[0] = 0x7E;
    for (const Bytes* bad : {&paletteBeyond, &pixelsBeyond, &noSignature})
        EXPECT_EQ(ReadBytesWithKey(*bad, "SXG", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Sxg(0, 0, 4, palette, {}), "SXG", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Sxg(0, 60000, 60000, palette, {1}), "SXG", image), kReadCannotOpen);

    // A palette area of 300 entries: the table keeps 256, and the last index finds its own.
    Bytes many;
    for (unsigned i = 0; i < 300; ++i) many = many + WordLE(0x8000 | i);
    ASSERT_EQ(ReadBytesWithKey(Sxg(0, 1, 1, many, {255}), "SXG", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), SxgColour(0x8000 | 255));
}

}  // namespace
