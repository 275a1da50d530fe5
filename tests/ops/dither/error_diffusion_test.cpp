// The eleven black-and-white error-diffusion operations, against a literal reading of their
// kernels, guards and visited areas, and the frame that their visited areas leave.
#include "ops/dither/error_diffusion.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ops/dither/diffusion_reference.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

struct Size {
    int width, height;
};

// From a single pixel up to pictures where every kernel visits many pixels and spreads from
// most of them; the small ones sit on either side of each kernel's margins.
constexpr Size kSizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3},  {5, 5},
                           {6, 2}, {2, 6}, {7, 4}, {16, 9}, {33, 17}};

class BinaryDithers : public ::testing::TestWithParam<int> {
  protected:
    const BinaryDither& Operation() const { return AllBinaryDithers()[GetParam()]; }
    const diffusion_reference::Kernel& Reference() const {
        return diffusion_reference::BinaryKernels()[GetParam()];
    }
};

// Taps, weights, divisor, guard, visited area and the saturating-truncating add all show in
// the pixels of a noisy picture, so one comparison per size covers them.
TEST_P(BinaryDithers, MatchTheLiteralRulesOnNoise) {
    ASSERT_STREQ(Operation().kernel->name, Reference().name);
    for (const Size size : kSizes) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            TQBitmap picture = NoisePicture(size.width, size.height, seed);
            const TQBitmap expected = diffusion_reference::Binary(picture, Reference());
            Operation().operation(picture);
            EXPECT_EQ(FirstDifference(expected, picture), "")
                << size.width << "x" << size.height << " seed " << seed;
        }
    }
}

// Mid grays make the shares large and push many values past 0 and 255, where a rounding or
// a wrapping add would show.
TEST_P(BinaryDithers, MatchTheLiteralRulesOnMidGrays) {
    for (const TPixel gray : {0xFF7F7F7Fu, 0xFF808080u, 0xFF404040u, 0xFFC0C0C0u}) {
        TQBitmap picture = Uniform(24, 12, gray);
        const TQBitmap expected = diffusion_reference::Binary(picture, Reference());
        Operation().operation(picture);
        EXPECT_EQ(FirstDifference(expected, picture), "") << std::hex << gray;
    }
}

TEST_P(BinaryDithers, WhiteStaysWhiteAndBlackStaysBlack) {
    for (const Size size : kSizes) {
        for (const TPixel colour : {0xFFFFFFFFu, 0xFF000000u, 0x40FFFFFFu, 0x00000000u}) {
            TQBitmap picture = Uniform(size.width, size.height, colour);
            Operation().operation(picture);
            EXPECT_EQ(FirstDifference(Uniform(size.width, size.height, colour), picture), "")
                << size.width << "x" << size.height << " " << std::hex << colour;
        }
    }
}

// The frame that the visited area leaves is thresholded too, so the result is black and white
// everywhere, a single pixel included, and alpha is never touched.
TEST_P(BinaryDithers, EveryPixelEndsBlackOrWhiteWithItsAlpha) {
    for (const Size size : kSizes) {
        const TQBitmap original = NoisePicture(size.width, size.height, 7);
        TQBitmap picture = CopyOf(original);
        Operation().operation(picture);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const TPixel p = picture.GetPixel(x, y);
                EXPECT_TRUE((p & 0xFFFFFF) == 0 || (p & 0xFFFFFF) == 0xFFFFFF)
                    << x << "," << y << " of " << size.width << "x" << size.height;
                EXPECT_EQ(AlphaOf(p), AlphaOf(original.GetPixel(x, y)));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, BinaryDithers,
                         ::testing::Range(0, int(AllBinaryDithers().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(AllBinaryDithers()[info.param].kernel->name);
                         });

// A hand-worked case: on a 3 x 3 picture Floyd-Steinberg visits only the centre, whose error
// 100 spreads as floor(700/16) = 43, floor(300/16) = 18, floor(500/16) = 31 and
// floor(100/16) = 6; the frame is then thresholded with what it received.
TEST(ErrorDiffusion, FloydSteinbergCentreOfThreeByThree) {
    TQBitmap picture = Uniform(3, 3, 0xFF646464);  // gray 100 everywhere
    picture.SetPixel(2, 1, 0xFF555555);            // 85 + 43 = 128: white
    picture.SetPixel(1, 2, 0xFF606060);            // 96 + 31 = 127: black
    picture.SetPixel(0, 2, 0xFF6E6E6E);            // 110 + 18 = 128: white
    picture.SetPixel(2, 2, 0xFF797979);            // 121 + 6 = 127: black
    DitherFloydSteinberg(picture);
    const TPixel W = 0xFFFFFFFF, B = 0xFF000000;
    const TPixel expected[3][3] = {{B, B, B}, {B, B, W}, {W, B, B}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(picture.GetPixel(x, y), expected[y][x]) << x << "," << y;
}

// Negative errors round toward minus infinity: white's error -55 gives floor(-385/16) = -25,
// not the -24 that truncation would give.
TEST(ErrorDiffusion, NegativeSharesRoundDown) {
    TQBitmap picture = Uniform(3, 3, 0xFF000000);
    picture.SetPixel(1, 1, 0xFFC8C8C8);  // 200: white, error -55
    picture.SetPixel(2, 1, 0xFF999999);  // 153 - 25 = 128 white; with -24 it would be 129
    picture.SetPixel(1, 2, 0xFF9A9A9A);  // 154 + floor(-275/16) = 154 - 18 = 136 white
    DitherFloydSteinberg(picture);
    EXPECT_EQ(picture.GetPixel(2, 1), 0xFFFFFFFFu);
    // The same right-hand pixel one level darker ends black only if the share is -25.
    TQBitmap darker = Uniform(3, 3, 0xFF000000);
    darker.SetPixel(1, 1, 0xFFC8C8C8);
    darker.SetPixel(2, 1, 0xFF989898);  // 152 - 25 = 127: black
    DitherFloydSteinberg(darker);
    EXPECT_EQ(darker.GetPixel(2, 1), 0xFF000000u);
}

}  // namespace
