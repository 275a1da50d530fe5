// Intelligent Blur against the rule computed pixel by pixel: red follows the threshold, green
// and blue the fixed limit 20, the frame is transparent. Widths around the groups of pixels
// the filter works on, and a picture large enough to be split between cores.
#include "ops/filter/intelligent_blur.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

TQBitmap Reference(const TQBitmap& source, int threshold) {
    TQBitmap out(source.Width(), source.Height());
    for (int y = 1; y < source.Height() - 1; ++y) {
        for (int x = 1; x < source.Width() - 1; ++x) {
            TPixel pixel = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int limit = shift == 16 ? threshold : 20;
                const int own = int((source.GetPixel(x, y) >> shift) & 0xFF);
                int sum = 0, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int n = int((source.GetPixel(x + dx, y + dy) >> shift) & 0xFF);
                        if (std::abs(n - own) < limit) sum += n, ++count;
                    }
                }
                pixel |= TPixel(count > 0 ? sum / count : own) << shift;
            }
            out.SetPixel(x, y, pixel);
        }
    }
    return out;
}

// A picture of small steps, so that many neighbours fall within the limits.
TQBitmap GentlePicture(int width, int height) {
    TQBitmap picture = NoisePicture(width, height, 12);
    for (std::size_t i = 0; i < picture.PixelCount(); ++i)
        picture.Bits()[i] = (picture.Bits()[i] & 0xFF1F3F3Fu) + 0x00604020u;
    return picture;
}

TEST(IntelligentBlur, FollowsTheRuleForEveryThreshold) {
    const struct {
        int width, height;
        std::vector<int> thresholds;
    } cases[] = {
        {3, 3, {0, 20}},
        {6, 4, {0, 1, 20, 37, 100, 300}},
        {11, 9, {0, 1, 20, 37, 100, 300}},
        {607, 457, {20}},
    };
    for (const auto& c : cases) {
        for (int threshold : c.thresholds) {
            for (const TQBitmap& original :
                 {NoisePicture(c.width, c.height, 3), GentlePicture(c.width, c.height)}) {
                TQBitmap picture = CopyOf(original);
                IntelligentBlur(picture, threshold);
                ASSERT_EQ(FirstDifference(Reference(original, threshold), picture), "")
                    << c.width << "x" << c.height << " threshold " << threshold;
            }
        }
    }
}

// Threshold 0 leaves red as it was inside the frame while green and blue are smoothed.
TEST(IntelligentBlur, ThresholdZeroKeepsRed) {
    const TQBitmap original = GentlePicture(8, 7);
    TQBitmap picture = CopyOf(original);
    IntelligentBlur(picture, 0);
    bool smoothed = false;
    for (int y = 1; y < 6; ++y) {
        for (int x = 1; x < 7; ++x) {
            EXPECT_EQ(RedOf(picture.GetPixel(x, y)), RedOf(original.GetPixel(x, y)));
            smoothed |= GreenOf(picture.GetPixel(x, y)) != GreenOf(original.GetPixel(x, y));
        }
    }
    EXPECT_TRUE(smoothed);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(picture.GetPixel(x, 0), 0u);
}

TEST(IntelligentBlur, PicturesWithoutInteriorBecomeTransparent) {
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 5}, {5, 2}}) {
        TQBitmap picture = Uniform(w, h, 0xFF405060u);
        IntelligentBlur(picture, 20);
        EXPECT_EQ(FirstDifference(TQBitmap(w, h), picture), "") << w << "x" << h;
    }
}

}  // namespace
