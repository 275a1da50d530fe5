// The four ways a channel nibble widens to 8 bits, written out for every nibble.
#include "readers/atari_st/palette.h"

#include <gtest/gtest.h>

namespace {

TEST(AtariStPalette, EveryNibbleInEveryLevelScale) {
    const struct {
        StLevel level;
        int values[16];
    } cases[] = {
        // 3 bits: bit 3 of the nibble does not count; x 36.25 rounds ties to even (72, 218).
        {StLevel::kRounded,
         {0, 36, 72, 109, 145, 181, 218, 254, 0, 36, 72, 109, 145, 181, 218, 254}},
        {StLevel::kPlain, {0, 36, 72, 108, 144, 180, 216, 252, 0, 36, 72, 108, 144, 180, 216, 252}},
        // 4 STE bits: bit 3 of the nibble is the level's lowest bit.
        {StLevel::kSteX16,
         {0, 32, 64, 96, 128, 160, 192, 224, 16, 48, 80, 112, 144, 176, 208, 240}},
        {StLevel::kSteX17,
         {0, 34, 68, 102, 136, 170, 204, 238, 17, 51, 85, 119, 153, 187, 221, 255}},
    };
    for (const auto& c : cases)
        for (unsigned nibble = 0; nibble < 16; ++nibble)
            EXPECT_EQ(StChannel(nibble, c.level), c.values[nibble])
                << "level scale " << int(c.level) << ", nibble " << nibble;
    // Red, green and blue from bits 8-11, 4-7 and 0-3; opaque.
    EXPECT_EQ(StColour(0x0F18, StLevel::kSteX17), 0xFFFF2211u);
    EXPECT_EQ(StColour(0xF700, StLevel::kRounded), 0xFFFE0000u) << "bits 12-15 do not count";
}

}  // namespace
