// Headerless dumps chosen by their size: a row of each coding of the "RAW" and "YUV" tables,
// squares of sizes no row has (their missing pixels opaque black), "mhwanh" files with their
// palette, and "411" thumbnails.
#include "readers/workstation/raw_dumps.h"

#include <gtest/gtest.h>

#include "readers/common/ycbcr.h"
#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace workstation_reference;

TEST(RawBuilt, TableRowsAndSquares) {
    struct Case {
        const char* name;
        std::size_t size;
        int width, height;
        std::function<TPixel(const Bytes&, std::size_t)> pixel;  // pixel number to colour
    };
    const auto bit = [](const Bytes& b, std::size_t i) {
        return (b[i / 8] << (i % 8)) & 0x80 ? kOpaqueBlack : kOpaqueWhite;
    };
    const auto grey = [](const Bytes& b, std::size_t i) {
        return i < b.size() ? Grey(b[i]) : kOpaqueBlack;
    };
    const auto rgb = [](const Bytes& b, std::size_t i) {
        return Rgb(b[3 * i], b[3 * i + 1], b[3 * i + 2]);
    };
    const Case cases[] = {
        {"one bit", 8000, 320, 200, bit},
        {"grey", 256000, 640, 400, grey},
        {"rgb", 192000, 320, 200, rgb},
        {"square 31", 1000, 31, 31, grey},
        // 24 bytes give a square of 5 x 5: its last pixel has no byte.
        {"square short of a byte", 24, 5, 5, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = RandomBytes(c.size, 5);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "RAW", image), kReadOk);
        ASSERT_EQ(image.Width(), c.width);
        ASSERT_EQ(image.Height(), c.height);
        const TQBitmap expected = Raster(c.width, c.height, [&](int x, int y) {
            return c.pixel(file, std::size_t(y) * std::size_t(c.width) + std::size_t(x));
        });
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

TEST(RawBuilt, MhwanhPalette) {
    const Bytes header =
        Text("mhwanh") + WordBE(4) + WordBE(3) + WordBE(2) + WordBE(2) + Bytes(18, 0);
    TQBitmap image;
    ASSERT_EQ(
        ReadBytesWithKey(header + Bytes{1, 2, 3, 4, 5, 6} + Bytes{0, 1, 2, 1, 0, 1}, "RAW", image),
        kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(4, 5, 6));
    EXPECT_EQ(image.GetPixel(2, 0), 0u);  // beyond the palette
    Bytes version = header;
    version[7] = 3;
    EXPECT_EQ(ReadBytesWithKey(version + Bytes(12, 0), "RAW", image), kReadCannotOpen);
}

TEST(YuvBuilt, PairsShareTheirChroma) {
    TQBitmap image;
    const Bytes file = RandomBytes(128000, 6);
    ASSERT_EQ(ReadBytesWithKey(file, "YUV", image), kReadOk);
    ASSERT_EQ(image.Width(), 320);
    ASSERT_EQ(image.Height(), 200);
    const std::size_t pair = (199 * 320 + 318) / 2 * 4;
    EXPECT_EQ(image.GetPixel(318, 199), YCbCrToRGB(file[pair + 1], file[pair], file[pair + 2]));
    EXPECT_EQ(image.GetPixel(319, 199), YCbCrToRGB(file[pair + 3], file[pair], file[pair + 2]));
    // 50 bytes: a square of 10 x 10 whose 12 whole pairs cover only its first 24 pixels.
    const Bytes small = RandomBytes(50, 7);
    ASSERT_EQ(ReadBytesWithKey(small, "YUV", image), kReadOk);
    ASSERT_EQ(image.Width(), 10);
    EXPECT_EQ(image.GetPixel(3, 2), YCbCrToRGB(small[47], small[44], small[46]));
    EXPECT_EQ(image.GetPixel(4, 2), kOpaqueBlack);
    EXPECT_EQ(image.GetPixel(9, 9), kOpaqueBlack);
}

// Four luminance bytes share the chroma pair after them, in the full-range conversion of the
// other YCbCr formats (411toppm reads them as video levels, 16 to 235, and so differs).
TEST(Yuv411, GroupsOfFourShareTheirChroma) {
    const Bytes file = RandomBytes(4608, 8);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "411", image), kReadOk);
    const TQBitmap expected = Raster(64, 48, [&](int x, int y) {
        const std::size_t group = std::size_t(y * 16 + x / 4) * 6;
        return YCbCrToRGB(file[group + std::size_t(x % 4)], file[group + 4], file[group + 5]);
    });
    EXPECT_EQ(FirstDifference(expected, image), "");
    EXPECT_EQ(ReadBytesWithKey(RandomBytes(4609, 8), "411", image), kReadCannotOpen);
}

}  // namespace
