// GRFX pictures: 16 colours from the file's palette, rows of whole bytes, and headers that
// point past the end of the file.
#include "readers/home/grf.h"

#include <gtest/gtest.h>

#include "tests/readers/home/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace home_reference;

Bytes Grf(unsigned width, unsigned height, unsigned colours, const Bytes& palette,
          const Bytes& pixels) {
    return Text("GRFX") + RandomBytes(14, 1) + WordLE(width) + WordLE(height) + RandomBytes(4, 2) +
           WordLE(colours) + Bytes{9} + Text("IMA") + palette + RandomBytes(6, 3) + pixels;
}

// Colour i is (16 i, 255 - i, 7).
Bytes Palette(unsigned count) {
    Bytes palette;
    for (unsigned i = 0; i < count; ++i)
        palette.insert(palette.end(), {std::uint8_t(16 * i), std::uint8_t(255 - i), 7});
    return palette;
}

TPixel ColourOf(unsigned index) {
    return PackARGB(std::uint8_t(16 * index), std::uint8_t(255 - index), 7, 255);
}

TEST(Grf, SixteenColoursTwoPixelsAByte) {
    // Five pixels a row take three bytes; the last one's low nibble is not a pixel.
    const Bytes pixels = RandomBytes(3 * 4, 4);
    const Bytes file = Grf(5, 4, 16, Palette(16), pixels);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "GRFX", image), kReadOk);
    const TQBitmap expected = Raster(5, 4, [&](int x, int y) {
        const std::uint8_t byte = pixels[std::size_t(y * 3 + x / 2)];
        return ColourOf(x % 2 ? byte & 15 : byte >> 4);
    });
    EXPECT_EQ(FirstDifference(expected, image), "");
    EXPECT_EQ(CheckTruncatedDecode(file, "GRF", file.size() - 4), "");

    // Indices past a short palette stay transparent.
    ASSERT_EQ(ReadBytesWithKey(Grf(2, 1, 2, Palette(2), {0x1F}), "GRF", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), ColourOf(1));
    EXPECT_EQ(image.GetPixel(1, 0), 0u);
    // More than 256 entries: the pixels still follow all of them.
    ASSERT_EQ(ReadBytesWithKey(Grf(2, 1, 300, Palette(300), {0x2F}), "GRF", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), ColourOf(2));
    EXPECT_EQ(image.GetPixel(1, 0), ColourOf(15));
}

TEST(Grf, DamagedHeaders) {
    const Bytes good = Grf(4, 2, 16, Palette(16), RandomBytes(4, 5));
    Bytes noIma = good;
    noIma[30] = 'N';
    TQBitmap image;
    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"no IMA tag", noIma},
        {"a palette longer than the file", Grf(4, 2, 400, Palette(16), RandomBytes(4, 5))},
        {"no width", Grf(0, 2, 16, Palette(16), RandomBytes(4, 5))},
        {"more pixels than any file of its size could hold",
         Grf(65535, 65535, 16, Palette(16), RandomBytes(4, 5))},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ReadBytesWithKey(c.file, "GRF", image), kReadCannotOpen) << c.name;
}

}  // namespace
