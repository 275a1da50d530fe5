// Mirror and Kaleidoscope: the picture and its mirror images, alpha kept; and a doubling that
// would pass the raster limit is refused before anything changes, also through the effect
// table.
#include "ops/geometry/doubling.h"

#include <gtest/gtest.h>

#include "core/pixel_buffer.h"
#include "ops/effect_table.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

// Each pixel at (x, y) is expected at x and at 2w - 1 - x in Mirror's result; for example, width 3
// puts column 0 also at column 5. Kaleidoscope adds the vertical reflection at 2h - 1 - y, so each
// source pixel fills one place in every quadrant. The 1 x 1 case checks that a single pixel
// reaches all of its copies.
TEST(Doubling, MirrorAndKaleidoscopeCopyEachPixelToItsMirrorPlaces) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {4, 5}}) {
        const TQBitmap original = NoisePicture(w, h, 4);
        TQBitmap mirrored = CopyOf(original), kaleidoscope = CopyOf(original);
        Mirror(mirrored);
        Kaleidoscope(kaleidoscope);
        TQBitmap expectedMirror(2 * w, h), expectedKaleidoscope(2 * w, 2 * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const TPixel p = original.GetPixel(x, y);
                expectedMirror.SetPixel(x, y, p);
                expectedMirror.SetPixel(2 * w - 1 - x, y, p);
                for (const auto& [kx, ky] : {std::pair{x, y},
                                             {2 * w - 1 - x, y},
                                             {x, 2 * h - 1 - y},
                                             {2 * w - 1 - x, 2 * h - 1 - y}})
                    expectedKaleidoscope.SetPixel(kx, ky, p);
            }
        }
        EXPECT_EQ(FirstDifference(expectedMirror, mirrored), "") << w << "x" << h;
        EXPECT_EQ(FirstDifference(expectedKaleidoscope, kaleidoscope), "") << w << "x" << h;
    }
}

// Puts the raster limit back however the test ends.
struct RasterLimit {
    // saved is initialised before the constructor body runs, so it holds the limit in force before
    // SetMaxRasterPixels replaces it. The destructor restores it even when a failed assertion or
    // an exception ends the test early.
    std::int64_t saved = MaxRasterPixels();
    explicit RasterLimit(std::int64_t pixels) { SetMaxRasterPixels(pixels); }
    ~RasterLimit() { SetMaxRasterPixels(saved); }
};

TEST(Doubling, ResultsPastTheRasterLimitAreRefusedAndChangeNothing) {
    // With the limit at 100 pixels, a result of exactly 100 is accepted and anything larger is
    // refused. The counts in the case comments are the doubled sizes: Mirror doubles the width
    // only, and Kaleidoscope doubles both sides, so 6 x 5 becomes 12 x 10 = 120.
    const RasterLimit limit(100);
    const struct {
        const char* name;
        void (*operation)(TQBitmap&);
        int effectId, width, height;
        bool fits;
    } cases[] = {
        {"Mirror", Mirror, 69, 10, 5, true},               // 100 pixels: at the limit
        {"Mirror", Mirror, 69, 10, 6, false},              // 120
        {"Kaleidoscope", Kaleidoscope, 68, 5, 5, true},    // 100
        {"Kaleidoscope", Kaleidoscope, 68, 6, 5, false},   // 120
        {"Kaleidoscope", Kaleidoscope, 68, 51, 1, false},  // 204, though 51 x 1 is small
    };
    for (const auto& c : cases) {
        const TQBitmap original = NoisePicture(c.width, c.height, 2);
        TQBitmap picture = CopyOf(original);
        // Cases that fit check only the result size, since the pixel layout is covered by the test
        // above.
        if (c.fits) {
            c.operation(picture);
            EXPECT_EQ(picture.PixelCount(), 100u) << c.name;
            continue;
        }
        // The comparison after the throw requires the refusal to happen before the picture is
        // touched.
        EXPECT_THROW(c.operation(picture), PictureTooLarge) << c.name << " " << c.width;
        EXPECT_EQ(FirstDifference(original, picture), "") << c.name;
        // The effect table hands the refusal on, with the picture as it was.
        TBitmap32 shown = QBitmapToBitmap32(original);
        // The effect-table path works on a TBitmap32, so it is checked separately: the exception
        // must reach the caller with its message, and the bitmap must be unchanged afterwards.
        try {
            ApplyEffect(c.effectId, shown, {});
            ADD_FAILURE() << c.name << " ran past the limit";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "The picture is too large for this effect");
        }
        EXPECT_EQ(FirstDifference(original, Bitmap32ToQBitmap(shown)), "") << c.name;
    }
}

}  // namespace
