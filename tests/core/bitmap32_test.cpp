/*
 * Checks CopyRectangle on a 5 by 4 picture whose pixels encode their own positions, using
 * rectangles inside it, overlapping its edges, wholly outside it and of zero or negative size.
 * Each copied pixel must equal the source pixel at left plus x, top plus y when that point lies
 * inside the picture, and 0 otherwise.
 */
#include "core/bitmap32.h"

#include <gtest/gtest.h>

namespace {

// A 5 x 4 picture whose every pixel tells its own position.
TBitmap32 Numbered() {
    TBitmap32 bitmap(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) bitmap.ScanLine(y)[x] = 0xFF000000u | TPixel(y * 16 + x + 1);
    return bitmap;
}

struct RectangleCase {
    const char* name;
    int left, top, width, height;
};

class CopyRectangleCase : public testing::TestWithParam<RectangleCase> {};

TEST_P(CopyRectangleCase, CopiesTheOverlapAndZeroesTheRest) {
    const RectangleCase& c = GetParam();
    const TBitmap32 source = Numbered();
    const TBitmap32 copy = CopyRectangle(source, c.left, c.top, c.width, c.height);
    // A negative width or height gives an empty copy, not an error.
    ASSERT_EQ(copy.Width(), std::max(c.width, 0));
    ASSERT_EQ(copy.Height(), std::max(c.height, 0));
    for (int y = 0; y < copy.Height(); ++y)
        for (int x = 0; x < copy.Width(); ++x) {
            const int sx = c.left + x, sy = c.top + y;
            const bool inside = sx >= 0 && sy >= 0 && sx < 5 && sy < 4;
            EXPECT_EQ(copy.Pixel(x, y), inside ? source.Pixel(sx, sy) : 0u) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Bitmap32, CopyRectangleCase,
    testing::Values(RectangleCase{"Whole", 0, 0, 5, 4}, RectangleCase{"Inner", 1, 1, 3, 2},
                    RectangleCase{"OverTheRightAndBottom", 3, 2, 4, 4},
                    RectangleCase{"OverTheTopLeft", -2, -1, 4, 3},
                    RectangleCase{"Around", -1, -1, 7, 6}, RectangleCase{"WhollyRight", 9, 0, 3, 3},
                    RectangleCase{"WhollyLeft", -9, 0, 3, 3},
                    RectangleCase{"WhollyBelow", 0, 7, 2, 2}, RectangleCase{"Empty", 1, 1, 0, 3},
                    RectangleCase{"NegativeSize", 1, 1, -4, 2},
                    RectangleCase{"FarOffWithoutOverflow", 2147483000, 0, 600, 1}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return info.param.name; });

}  // namespace
