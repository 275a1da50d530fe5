// Enhance Text: white above the 16 x 16 block's mean minus 10, black below, with the edge
// blocks' means taken over positions that repeat the edge pixels.
#include "ops/filter/enhance_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

TQBitmap Reference(const TQBitmap& source) {
    const int w = source.Width(), h = source.Height();
    const auto gray = [&](int x, int y) {
        const TPixel p = source.GetPixel(std::min(x, w - 1), std::min(y, h - 1));
        return (RedOf(p) + GreenOf(p) + BlueOf(p)) / 3;
    };
    TQBitmap out(w, h);
    for (int top = 0; top < h; top += 16) {
        for (int left = 0; left < w; left += 16) {
            double mean = 0;
            for (int y = top; y < top + 16; ++y)
                for (int x = left; x < left + 16; ++x) mean += gray(x, y) / 256.0;
            for (int y = top; y < std::min(top + 16, h); ++y)
                for (int x = left; x < std::min(left + 16, w); ++x)
                    out.SetPixel(x, y, gray(x, y) > mean - 10 ? kOpaqueWhite : kOpaqueBlack);
        }
    }
    return out;
}

TEST(EnhanceText, ThresholdsEachBlockByItsOwnMean) {
    // Sizes with partial blocks at the right and bottom, where repeated edge pixels weigh in.
    for (const auto& [w, h] : {std::pair{16, 16}, {17, 33}, {40, 5}, {1, 1}}) {
        for (const TQBitmap& original : {NoisePicture(w, h, 7), GradientPicture(w, h, 90)}) {
            TQBitmap picture = CopyOf(original);
            EnhanceText(picture);
            EXPECT_EQ(FirstDifference(Reference(original), picture), "") << w << "x" << h;
        }
    }
}

TEST(EnhanceText, OneGrayBecomesWhite) {
    for (TPixel colour : {0xFF000000u, 0x00808080u, 0xFFFFFFFFu, 0xFF3C5A78u}) {
        TQBitmap picture = Uniform(20, 18, colour);
        EnhanceText(picture);
        EXPECT_EQ(FirstDifference(Uniform(20, 18, kOpaqueWhite), picture), "") << colour;
    }
}

// A dark stroke on a light page comes out black on white; the same stroke in a dimmer corner
// of the page too, where one fixed threshold would blacken the whole corner.
TEST(EnhanceText, StrokesSurviveUnevenLight) {
    TQBitmap page(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int paper = x < 16 ? 220 : 90;  // the right half lies in shadow
            const int ink = (x % 16 == 8) ? paper - 60 : paper;
            page.SetPixel(x, y, 0xFF000000u | TPixel(ink) * 0x010101u);
        }
    }
    EnhanceText(page);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(page.GetPixel(x, y), x % 16 == 8 ? kOpaqueBlack : kOpaqueWhite) << x;
    }
}

}  // namespace
