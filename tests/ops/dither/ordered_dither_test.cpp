// The threshold dithers: fixed threshold, halftone screen, Bayer matrix and random threshold,
// and the program's seedable random source behind the last.
#include "ops/dither/ordered_dither.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/random_source.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

TQBitmap Gray(int width, int height, int gray, std::uint8_t alpha = 255) {
    const auto g = static_cast<std::uint8_t>(gray);
    return Uniform(width, height, PackARGB(g, g, g, alpha));
}

bool IsWhite(TPixel p) {
    return (p & 0xFFFFFF) == 0xFFFFFF;
}

struct NamedOperation {
    const char* name;
    void (*operation)(TQBitmap&);
};

constexpr NamedOperation kOperations[] = {{"ThresholdBinary", ThresholdBinary},
                                          {"DitherHalftone", DitherHalftone},
                                          {"DitherBayer", DitherBayer},
                                          {"DitherRandom", DitherRandom}};

class ThresholdDithers : public ::testing::TestWithParam<NamedOperation> {};

TEST_P(ThresholdDithers, WhiteStaysWhiteAndBlackStaysBlack) {
    for (const TPixel colour : {0xFFFFFFFFu, 0xFF000000u, 0x80FFFFFFu}) {
        TQBitmap picture = Uniform(9, 7, colour);
        GetParam().operation(picture);
        EXPECT_EQ(FirstDifference(Uniform(9, 7, colour), picture), "") << std::hex << colour;
    }
}

// Every pixel is decided, the edges and a single pixel included, and alpha is kept.
TEST_P(ThresholdDithers, EveryPixelEndsBlackOrWhiteWithItsAlpha) {
    for (const auto& [width, height] : {std::pair{1, 1}, {2, 2}, {2, 9}, {13, 11}}) {
        const TQBitmap original = NoisePicture(width, height, 3);
        TQBitmap picture = CopyOf(original);
        GetParam().operation(picture);
        for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
            const TPixel p = picture.Bits()[i];
            EXPECT_TRUE((p & 0xFFFFFF) == 0 || IsWhite(p)) << i << " of " << width << "x" << height;
            EXPECT_EQ(AlphaOf(p), AlphaOf(original.Bits()[i]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, ThresholdDithers, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThresholdBinary, WhiteAbove127OnTheWholePicture) {
    // The gray of (R + G + B) div 3: 127.67 truncates to 127 and stays black.
    TQBitmap picture(4, 2);
    picture.SetPixel(0, 0, 0xFF7F7F7F);  // 127: black
    picture.SetPixel(1, 0, 0xFF808080);  // 128: white
    picture.SetPixel(2, 0, 0xFF7F7F81);  // 383 / 3 = 127: black
    picture.SetPixel(3, 0, 0xFF808081);  // 385 / 3 = 128: white
    picture.SetPixel(0, 1, 0xFFFF0000);  // 85: black
    picture.SetPixel(1, 1, 0xFFFFFF00);  // 170: white
    ThresholdBinary(picture);
    const bool white[2][4] = {{false, true, false, true}, {false, true, false, false}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(IsWhite(picture.GetPixel(x, y)), white[y][x]);
}

// M is indexed [x mod 4][y mod 4]; gray g is white where M * 10.625 <= g.
struct BayerCase {
    int gray;
    std::vector<std::pair<int, int>> whitePositions;  // (x, y) within each 4 x 4 tile
};

TEST(DitherBayer, ThresholdsFollowTheMatrix) {
    const BayerCase cases[] = {
        {10, {}},                        // below the smallest threshold 10.625
        {11, {{0, 0}}},                  // M = 1
        {22, {{0, 0}, {2, 2}}},          // M = 2 at x 2, y 2; 21.25 <= 22
        {32, {{0, 0}, {2, 2}, {0, 2}}},  // M = 3 at x 0, y 2 (not x 2, y 0)
        {169, {}},                       // everything but M = 16 (x 3, y 0): checked below
        {170, {}},                       // the largest threshold: white everywhere
    };
    for (const BayerCase& c : cases) {
        TQBitmap picture = Gray(8, 8, c.gray);
        DitherBayer(picture);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool expected = false;
                for (const auto& [wx, wy] : c.whitePositions)
                    expected = expected || (x % 4 == wx && y % 4 == wy);
                if (c.gray == 169) expected = !(x % 4 == 3 && y % 4 == 0);
                if (c.gray == 170) expected = true;
                EXPECT_EQ(IsWhite(picture.GetPixel(x, y)), expected)
                    << "gray " << c.gray << " at " << x << "," << y;
            }
        }
    }
}

TEST(DitherHalftone, ThresholdIsTheScreenValue) {
    // Row 0 and column 0 have sin(0) in the product, so their threshold is exactly 130.
    TQBitmap picture = Gray(6, 6, 130);
    DitherHalftone(picture);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(IsWhite(picture.GetPixel(i, 0))) << i;
        EXPECT_TRUE(IsWhite(picture.GetPixel(0, i))) << i;
    }
    TQBitmap darker = Gray(6, 6, 129);
    DitherHalftone(darker);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(IsWhite(darker.GetPixel(i, 0))) << i;

    // Elsewhere the threshold falls between two grays; the pixel is white from the upper one.
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {3, 5}, {5, 2}}) {
        const long double threshold =
            130.0L + 25.0L * std::sin(3.14L * 110 * x / 180) * std::sin(3.14L * 120 * y / 180);
        const int below = static_cast<int>(std::ceil(threshold)) - 1;
        TQBitmap low = Gray(6, 6, below), high = Gray(6, 6, below + 1);
        DitherHalftone(low);
        DitherHalftone(high);
        EXPECT_FALSE(IsWhite(low.GetPixel(x, y))) << x << "," << y << " gray " << below;
        EXPECT_TRUE(IsWhite(high.GetPixel(x, y))) << x << "," << y << " gray " << below + 1;
    }
}

TEST(DitherRandom, ThresholdsLieFrom105To154) {
    SeedRandom(5);
    TQBitmap dark = Gray(64, 64, 104), light = Gray(64, 64, 154), middle = Gray(64, 64, 130);
    DitherRandom(dark);
    DitherRandom(light);
    DitherRandom(middle);
    EXPECT_EQ(FirstDifference(Gray(64, 64, 0), dark), "");
    EXPECT_EQ(FirstDifference(Gray(64, 64, 255), light), "");
    int white = 0;
    for (std::size_t i = 0; i < middle.PixelCount(); ++i) white += IsWhite(middle.Bits()[i]);
    // Gray 130 is white for thresholds 105..130: 26 of the 50.
    EXPECT_NEAR(white / double(middle.PixelCount()), 26.0 / 50.0, 0.05);
}

TEST(DitherRandom, SameSeedSamePicture) {
    const TQBitmap original = GradientPicture(40, 30);
    TQBitmap first = CopyOf(original), second = CopyOf(original), third = CopyOf(original);
    SeedRandom(1234);
    DitherRandom(first);
    SeedRandom(1234);
    DitherRandom(second);
    SeedRandom(99);
    DitherRandom(third);
    EXPECT_EQ(FirstDifference(first, second), "");
    EXPECT_NE(FirstDifference(first, third), "");
}

TEST(RandomSource, DrawsStayInRange) {
    SeedRandom(0);
    std::vector<int> seen(50, 0);
    for (int i = 0; i < 10000; ++i) {
        const int value = RandomBelow(50);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 50);
        ++seen[value];
    }
    for (int value = 0; value < 50; ++value) EXPECT_GT(seen[value], 100) << value;
    for (const int bound : {1, 0, -7}) EXPECT_EQ(RandomBelow(bound), 0) << bound;
}

}  // namespace
