// The two-bit bitmap "2BP": no peer writes or reads it, so the files are built here from the
// layout the reader expects.
#include "readers/pc/bmp_2bp.h"

#include <gtest/gtest.h>

#include "tests/support/raster_peers.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr TPixel kColours[4] = {0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};

// A 54-byte header with only the signature, width and height filled in, the four colours
// above, and `rows` (bottom row first).
Bytes Build2Bp(int width, int height, const Bytes& rows) {
    Bytes file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        file[std::size_t(18 + i)] = std::uint8_t(width >> (8 * i));
        file[std::size_t(22 + i)] = std::uint8_t(height >> (8 * i));
    }
    for (TPixel colour : kColours)
        file.insert(file.end(), {BlueOf(colour), GreenOf(colour), RedOf(colour), 0x77});
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

TEST(TwoBitBitmap, FourPixelsPerByteBottomRowFirst) {
    // Width 10: two bytes a row, no padding; the last two columns are not stored and stay 0.
    const Bytes rows = {0b00011011, 0b11100100,   // bottom row
                        0b01010101, 0b10101010};  // top row
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Build2Bp(10, 2, rows), "2BP", image), kReadOk);
    ASSERT_EQ(image.Width(), 10);
    const int bottom[8] = {0, 1, 2, 3, 3, 2, 1, 0};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(image.GetPixel(x, 1), kColours[bottom[x]]) << x;
        EXPECT_EQ(image.GetPixel(x, 0), kColours[x < 4 ? 1 : 2]) << x;
    }
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(image.GetPixel(8, y), 0u);
        EXPECT_EQ(image.GetPixel(9, y), 0u);
    }
}

TEST(TwoBitBitmap, DamagedFiles) {
    TQBitmap image;
    Bytes file = Build2Bp(8, 2, {0x1B, 0x1B, 0xE4, 0xE4});
    file[0] = 'X';
    EXPECT_EQ(ReadBytesWithKey(file, "2BP", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Build2Bp(0, 2, {}), "2BP", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Build2Bp(8, -2, {}), "2BP", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Build2Bp(40000, 40000, {1, 2, 3}), "2BP", image), kReadCannotOpen);

    // Cut inside the top row: the bottom row and the first pixels of the top one remain.
    const Bytes whole = Build2Bp(16, 3, Bytes(12, 0x1B));
    EXPECT_EQ(CheckTruncatedDecode(whole, "2BP", whole.size() - 3), "");
}

}  // namespace
