// The Atari palette against the colours listed for it: both ends of every hue's luminance
// ramp, and a few colours from the middle.
#include "readers/atari8/palette.h"

#include <gtest/gtest.h>

#include "tests/readers/atari8/reference.h"

namespace {

using namespace atari8_reference;

TEST(AtariPalette, EveryHueRunsFromItsDarkestToItsLightestColour) {
    const Palette256 palette = MakeAtariPalette();
    for (int hue = 0; hue < 16; ++hue) {
        SCOPED_TRACE(hue);
        EXPECT_EQ(palette[std::size_t(hue * 16)], 0xFF000000u | kLuminance0[hue]);
        EXPECT_EQ(palette[std::size_t(hue * 16 + 15)], 0xFF000000u | kLuminanceF[hue]);
    }
    const struct {
        std::uint8_t value;
        TPixel colour;
    } middle[] = {{0x00, 0xFF2D2D2D}, {0x0F, 0xFFFFFFFF}, {0x94, 0xFF2D769D},
                  {0xFF, 0xFFFFFF97}, {0x36, 0xFFC05E8C}, {0xF4, 0xFF7E6B00}};
    for (const auto& c : middle) EXPECT_EQ(AtariColour(c.value), c.colour) << int(c.value);
    for (const TPixel colour : palette) EXPECT_EQ(colour >> 24, 255u);
}

}  // namespace
