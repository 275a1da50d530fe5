// Gray levels with and without diffusion.
#include "ops/dither/gray_levels.h"

#include <gtest/gtest.h>

#include <string>

#include "ops/common/to_gray.h"
#include "tests/ops/dither/diffusion_reference.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

// Every gray value once, in one row, with a varying alpha.
TQBitmap AllGrays() {
    // Pixel g has gray g and alpha 255 - g, so every gray and many alphas are checked in one row.
    TQBitmap picture(256, 1);
    for (int g = 0; g < 256; ++g) {
        const auto v = static_cast<std::uint8_t>(g);
        picture.SetPixel(g, 0, PackARGB(v, v, v, static_cast<std::uint8_t>(255 - g)));
    }
    return picture;
}

// The levels asked for, the step of 256 / levels that the result is expected to use, and the
// brightest gray that should remain.
struct LevelCase {
    int levels;
    int step;
    int brightest;
};

// Levels round down: 4 levels give 0, 64, 128 and 192 and never 255.
TEST(GrayLevels, RoundsDownToMultiplesOfTheStep) {
    // 3 levels give step 85, and 85 * 3 = 255, the only case that reaches white; 1 and 0 levels
    // are expected to act as 2, with step 128.
    const LevelCase cases[] = {{4, 64, 192},  {16, 16, 240}, {64, 4, 252},  {128, 2, 254},
                               {2, 128, 128}, {3, 85, 255},  {1, 128, 128}, {0, 128, 128}};
    for (const LevelCase& c : cases) {
        TQBitmap picture = AllGrays();
        GrayLevels(picture, c.levels);
        int brightest = 0;
        for (int g = 0; g < 256; ++g) {
            const TPixel p = picture.GetPixel(g, 0);
            // Integer division rounds down: gray 200 with step 64 gives 64 * 3 = 192.
            const int expected = c.step * (g / c.step);
            EXPECT_EQ(p, PackARGB(std::uint8_t(expected), std::uint8_t(expected),
                                  std::uint8_t(expected), std::uint8_t(255 - g)))
                << c.levels << " levels, gray " << g;
            brightest = std::max(brightest, int(RedOf(p)));
        }
        EXPECT_EQ(brightest, c.brightest) << c.levels << " levels";
    }
}

// Past 128 levels the step would be under 2, so each operation is expected to give exactly the
// ToGray picture.
TEST(GrayLevels, MoreThan128LevelsIsThePlainGrayPicture) {
    for (const int levels : {129, 256, 1000}) {
        for (auto* operation : {GrayLevels, GrayLevelsFloyd, GrayLevelsJarvis, GrayLevelsStucki}) {
            TQBitmap expected = NoisePicture(17, 9);
            // expected and picture start as the same noise; only expected is passed through
            // ToGray.
            TQBitmap picture = CopyOf(expected);
            ToGray(expected);
            operation(picture, levels);
            EXPECT_EQ(FirstDifference(expected, picture), "") << levels;
        }
    }
}

// Ties each diffusing operation to the reference kernel it must reproduce, and to the name shown
// for its test.
struct DiffusingCase {
    const char* name;
    void (*operation)(TQBitmap&, int);
    const diffusion_reference::Kernel* kernel;
};

const DiffusingCase kDiffusing[] = {
    {"Floyd", GrayLevelsFloyd, &diffusion_reference::kFloydSteinberg},
    {"Jarvis", GrayLevelsJarvis, &diffusion_reference::kJarvis},
    {"Stucki", GrayLevelsStucki, &diffusion_reference::kStucki},
};

class DiffusingGrayLevels : public ::testing::TestWithParam<DiffusingCase> {};

TEST_P(DiffusingGrayLevels, MatchTheLiteralRules) {
    for (const int levels : {4, 16, 64, 128}) {
        // The tiny sizes are where the kernel's guards stop part or all of the spreading.
        for (const auto& [width, height] : {std::pair{1, 1}, {2, 2}, {3, 5}, {5, 3}, {24, 13}}) {
            // The level count doubles as the noise seed, so each count sees a different picture.
            TQBitmap picture = NoisePicture(width, height, std::uint32_t(levels));
            const TQBitmap expected =
                diffusion_reference::GrayLevels(picture, *GetParam().kernel, levels);
            GetParam().operation(picture, levels);
            EXPECT_EQ(FirstDifference(expected, picture), "")
                << levels << " levels, " << width << "x" << height;
        }
    }
}

// Every pixel, the edges included, ends on a level, and the remainders that would have been
// lost make some pixels of a flat gray between two levels take the upper one.
TEST_P(DiffusingGrayLevels, EveryPixelIsALevelAndFlatGraysMix) {
    // With 4 levels the step is 64, so without carried remainders every pixel would drop to 0.
    TQBitmap picture = Uniform(32, 32, 0xC0202020);  // gray 32, halfway from 0 to 64
    GetParam().operation(picture, 4);
    int upper = 0;
    for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
        const TPixel p = picture.Bits()[i];
        ASSERT_TRUE(p == 0xC0000000u || p == 0xC0404040u) << std::hex << p;
        upper += p == 0xC0404040u;
    }
    // Of the 1024 pixels, the upper level must take more than 200 and fewer than 824, which rules
    // out both an all-dark and an all-bright result.
    EXPECT_GT(upper, 200);
    EXPECT_LT(upper, 824);
}

INSTANTIATE_TEST_SUITE_P(Kernels, DiffusingGrayLevels, ::testing::ValuesIn(kDiffusing),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
