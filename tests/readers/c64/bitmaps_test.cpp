// The two C64 screen decoders on hand-made blocks whose pixels can be named one by one, and on
// random blocks against the tests' own model.
#include "readers/c64/bitmaps.h"

#include <gtest/gtest.h>

#include "tests/readers/c64/reference.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace c64_reference;

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFF894040, kCyan = 0xFF7ABFC7,
                 kPurple = 0xFF8A46AE, kGreen = 0xFF68A941;

// Bitmap byte 1B holds the pairs 00 01 10 11: background, screen high nibble, screen low
// nibble, colour memory, left to right, each two pixels wide. High nibbles of the background
// and colour bytes are ignored.
TEST(C64Multicolour, PairsOfByte1BPickTheirSourcesLeftToRight) {
    C64MulticolourBlock block;
    block.background = 0xF2;  // red
    block.bitmap[0] = 0x1B;
    block.screen[0] = 0x34;  // high nibble cyan, low nibble purple
    block.colour[0] = 0xE5;  // green
    TQBitmap image;
    DecodeC64Multicolour(block, image);
    ASSERT_EQ(image.Width(), 320);
    ASSERT_EQ(image.Height(), 200);
    const TPixel expected[8] = {kRed, kRed, kCyan, kCyan, kPurple, kPurple, kGreen, kGreen};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(image.GetPixel(x, 0), expected[x]) << x;
    EXPECT_EQ(image.GetPixel(0, 1), kRed) << "the next line of the cell is background";
}

// A byte's line within its cell, and a cell's place in the screen: bitmap byte 320 + 8 + 3 is
// line 3 of the cell in row 1, column 1, whose screen entry is 41.
TEST(C64Hires, BitmapAndScreenAddressingFollowsTheCharacterCells) {
    C64HiresBlock block;
    block.bitmap[320 + 8 + 3] = 0x81;
    block.screen[41] = 0x10;  // set white, clear black
    TQBitmap image;
    DecodeC64Hires(block, image);
    EXPECT_EQ(image.GetPixel(8, 11), kWhite);
    EXPECT_EQ(image.GetPixel(15, 11), kWhite);
    EXPECT_EQ(image.GetPixel(9, 11), kBlack);
    EXPECT_EQ(image.GetPixel(8, 10), kBlack);
    EXPECT_EQ(image.GetPixel(0, 0), kBlack);  // screen 00 elsewhere
}

C64MulticolourBlock ToBlock(const Multicolour& m) {
    C64MulticolourBlock block;
    block.background = m.background;
    std::copy(m.bitmap.begin(), m.bitmap.end(), block.bitmap.begin());
    std::copy(m.screen.begin(), m.screen.end(), block.screen.begin());
    std::copy(m.colour.begin(), m.colour.end(), block.colour.begin());
    return block;
}

Multicolour RandomMulticolour(std::uint32_t seed) {
    const Bytes bytes = RandomBytes(10001, seed);
    return MulticolourAt(bytes, 0, 8000, 9000, 10000);
}

TEST(C64Multicolour, RandomBlocksMatchTheModelWithAndWithoutInterlace) {
    const Multicolour first = RandomMulticolour(21), second = RandomMulticolour(22);
    TQBitmap plain, interlaced;
    DecodeC64Multicolour(ToBlock(first), plain);
    DecodeC64Multicolour(ToBlock(first), ToBlock(second), true, interlaced);
    EXPECT_EQ(FirstDifference(MulticolourRaster(first), plain), "");
    EXPECT_EQ(FirstDifference(InterlacedRaster(first, second), interlaced), "");
}

TEST(C64Hires, RandomBlocksMatchTheModel) {
    const Bytes bytes = RandomBytes(9000, 31);
    const Hires model = {Slice(bytes, 0, 8000), Slice(bytes, 8000, 1000)};
    TQBitmap image;
    DecodeC64Hires(GatherC64Hires(bytes, 0, 8000), image);
    EXPECT_EQ(FirstDifference(HiresRaster(model), image), "");
}

// Blocks that run past the end of a short file are completed with zeros.
TEST(C64Blocks, BytesPastTheEndReadAsZero) {
    const Bytes bytes = {1, 2, 3, 4, 5};
    std::array<std::uint8_t, 4> block;
    block.fill(0xAA);
    CopyC64Block(bytes, 3, block);
    EXPECT_EQ(block, (std::array<std::uint8_t, 4>{4, 5, 0, 0}));
    CopyC64Block(bytes, 99, block);
    EXPECT_EQ(block, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    const C64MulticolourBlock gathered = GatherC64Multicolour(bytes, {0, 2, 4, 5});
    EXPECT_EQ(gathered.background, 0);
    EXPECT_EQ(gathered.bitmap[4], 5);
    EXPECT_EQ(gathered.bitmap[5], 0);
    EXPECT_EQ(gathered.colour[0], 5);
}

}  // namespace
