// SAM Coupé mode 4 screens: the colour of each palette bit, and which nibble is which pixel.
#include "readers/home/sam_coupe.h"

#include <gtest/gtest.h>

#include "tests/readers/home/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace home_reference;

TEST(SamCoupe, ColourOfEachPaletteBit) {
    const struct {
        std::uint8_t colour;
        std::uint32_t rgb;
    } kCases[] = {
        {0x00, 0x000000}, {0x01, 0x000049}, {0x10, 0x000092}, {0x02, 0x490000}, {0x20, 0x920000},
        {0x04, 0x004900}, {0x40, 0x009200}, {0x08, 0x242424}, {0x7F, 0xFFFFFF}, {0x3B, 0xFF24FF},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(SamCoupeColour(c.colour), Opaque(c.rgb)) << std::hex << int(c.colour);
}

TEST(SamCoupe, HighNibbleIsTheLeftPixelAndRegistersDropTheirTopBit) {
    Bytes screen = RandomBytes(24576, 1);
    screen[0] = 0x1E;
    // Register 1 is white, register 14 dark grey; the top bit of a register is not colour.
    Bytes registers(16, 0);
    registers[1] = 0xFF;
    registers[14] = 0x08;
    const Bytes file = screen + registers + Bytes(25, 0x7F);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "SCS4", image), kReadOk);
    ASSERT_EQ(image.Width(), 256);
    ASSERT_EQ(image.Height(), 192);
    EXPECT_EQ(image.GetPixel(0, 0), Opaque(0xFFFFFF));
    EXPECT_EQ(image.GetPixel(1, 0), Opaque(0x242424));
    // Every other pixel is black or one of the two colours, by its own nibble.
    const TQBitmap expected = Raster(256, 192, [&](int x, int y) {
        const std::uint8_t byte = screen[std::size_t(y * 128 + x / 2)];
        const int index = x % 2 ? byte & 15 : byte >> 4;
        return index == 1 ? Opaque(0xFFFFFF) : index == 14 ? Opaque(0x242424) : Opaque(0);
    });
    EXPECT_EQ(FirstDifference(expected, image), "");
    EXPECT_EQ(ReadBytesWithKey(Bytes(file.begin(), file.end() - 1), "SS4", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(file + Bytes{0}, "SS4", image), kReadCannotOpen);
}

}  // namespace
