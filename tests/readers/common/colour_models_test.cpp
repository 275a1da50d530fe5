// CMYK and Lab to RGB: values worked out by hand from the formulas, including channels that
// leave 0..255 and must be clamped.
#include "readers/common/colour_models.h"

#include <gtest/gtest.h>

namespace {

// Each row gives the four ink bytes and the expected RGB. The cases show 255 as no ink and 0 as
// full ink.
TEST(CMYKToRGB, HandWorkedValues) {
    const struct {
        const char* name;
        std::uint8_t c, m, y, k;
        std::uint8_t red, green, blue;
    } cases[] = {
        {"no ink is white", 255, 255, 255, 255, 255, 255, 255},
        {"full black ink is black", 255, 255, 255, 0, 0, 0, 0},
        {"full cyan without black", 0, 255, 255, 255, 0, 255, 255},
        // k = 127: 128 + round(127 x 127 / 255) - 127 = 128 + 63 - 127.
        {"half cyan under half black", 128, 200, 255, 128, 64, 100, 128},
        {"black ink 1 of 255", 10, 100, 250, 254, 10, 100, 249},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Alpha is expected to be 255 in every case.
        EXPECT_EQ(CMYKToRGB(c.c, c.m, c.y, c.k), PackARGB(c.red, c.green, c.blue, 255));
    }
}

// Lightness runs from 0 to 255, and `a` and `b` are centred on 128, which is neutral. The mid-grey
// case shows that lightness 128 maps to 119, not 128.
TEST(LabToRGB, HandWorkedValues) {
    const struct {
        const char* name;
        std::uint8_t lightness, a, b;
        std::uint8_t red, green, blue;
    } cases[] = {
        {"white", 255, 128, 128, 255, 255, 255},
        {"black", 0, 128, 128, 0, 0, 0},
        {"mid grey", 128, 128, 128, 119, 119, 119},
        {"a at its top clamps green at 0", 140, 255, 128, 255, 0, 137},
        {"b at its top clamps red and blue", 100, 0, 255, 0, 121, 0},
        {"mixed", 200, 100, 30, 0, 219, 255},
    };
    // The trace puts the case name on any failure, so a bad row can be found in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LabToRGB(c.lightness, c.a, c.b), PackARGB(c.red, c.green, c.blue, 255));
    }
}

}  // namespace
