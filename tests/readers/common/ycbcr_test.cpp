// YCbCr to RGB: values worked out by hand from the weights, including products that are
// exactly half-way (rounded to the even neighbour) and sums that leave 0..255.
#include "readers/common/ycbcr.h"

#include <gtest/gtest.h>

namespace {

TEST(YCbCrToRGB, HandWorkedValues) {
    const struct {
        const char* name;
        std::uint8_t y, cb, cr;
        std::uint8_t red, green, blue;
    } cases[] = {
        {"grey stays grey", 128, 128, 128, 128, 128, 128},
        // 1.772 x 125 = 221.5 goes up to the even 222; 0.34414 x 125 = 43.0175.
        {"blue tie rounds to 222, green clamps at 0", 30, 253, 128, 30, 0, 252},
        {"blue tie -221.5 rounds to -222, green clamps at 255", 240, 3, 128, 240, 255, 18},
        // 0.71414 x 50 - 0.34414 x 50 = 18.5 goes down to the even 18 (not 19).
        {"green tie 18.5 rounds to 18", 100, 78, 178, 170, 82, 11},
        {"green tie -18.5 rounds to -18", 100, 178, 78, 30, 118, 189},
        {"red and blue clamp at 255", 255, 255, 255, 255, 121, 255},
        {"red and blue clamp at 0", 0, 0, 0, 0, 135, 0},
        {"red 1.402 x 127 = 178.054", 76, 85, 255, 254, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YCbCrToRGB(c.y, c.cb, c.cr), PackARGB(c.red, c.green, c.blue, 255));
    }
}

}  // namespace
