// The noise operations: each pixel draws from the program's random source in turn, so a seed
// gives a known picture (computed here draw by draw); amount 0 changes nothing; alpha is kept;
// the shares of changed pixels follow the amount.
#include "ops/noise/noise.h"

#include <gtest/gtest.h>

#include "core/random_source.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

TPixel Add(TPixel p, int red, int green, int blue) {
    return (p & 0xFF000000u) | TPixel(ClampToByte(RedOf(p) + red)) << 16 |
           TPixel(ClampToByte(GreenOf(p) + green)) << 8 | TPixel(ClampToByte(BlueOf(p) + blue));
}

// The operations as their rules read, one RandomBelow call at a time, row by row.
TPixel NoiseRule(TPixel p, int amount) {
    const int c = RandomBelow(256);
    return c < amount / 2 ? Add(p, 15, 15, 15) : c < amount ? Add(p, -15, -15, -15) : p;
}
TPixel SaltPepperRule(TPixel p, int amount) {
    const int c = RandomBelow(256);
    return c < amount / 2 ? p | 0xFFFFFF : c < amount ? p & 0xFF000000u : p;
}
TPixel FilmGrainRule(TPixel p, int amount) {
    const int red = RandomBelow(amount), green = RandomBelow(amount), blue = RandomBelow(amount);
    return Add(p, red - amount / 2, green - amount / 2, blue - amount / 2);
}

struct Noise {
    const char* name;
    void (*operation)(TQBitmap&, int);
    TPixel (*rule)(TPixel, int);
};

const Noise kNoises[] = {{"AddNoise", AddNoise, NoiseRule},
                         {"AddSaltPepper", AddSaltPepper, SaltPepperRule},
                         {"AddFilmGrain", AddFilmGrain, FilmGrainRule}};

class Noises : public ::testing::TestWithParam<Noise> {};

// Larger than one batch of draws, so that the batches must join up in order.
TEST_P(Noises, SeededPictureFollowsTheRuleDrawByDraw) {
    for (int amount : {1, 2, 15, 30, 200}) {
        const TQBitmap original = NoisePicture(91, 97, 2);
        TQBitmap expected = CopyOf(original), picture = CopyOf(original);
        SeedRandom(amount);
        for (std::size_t i = 0; i < expected.PixelCount(); ++i)
            expected.Bits()[i] = GetParam().rule(expected.Bits()[i], amount);
        SeedRandom(amount);
        GetParam().operation(picture, amount);
        EXPECT_EQ(FirstDifference(expected, picture), "") << "amount " << amount;
    }
}

TEST_P(Noises, AmountZeroChangesNothing) {
    const TQBitmap original = NoisePicture(13, 9, 4);
    TQBitmap picture = CopyOf(original);
    GetParam().operation(picture, 0);
    EXPECT_EQ(FirstDifference(original, picture), "");
}

INSTANTIATE_TEST_SUITE_P(Operations, Noises, ::testing::ValuesIn(kNoises),
                         [](const auto& info) { return std::string(info.param.name); });

// Amount 200 on mid gray: salt and pepper each take 100 of 256 numbers (39 %); noise
// brightens and darkens as many by 15; film grain stays within -100..99.
TEST(Noise, SharesFollowTheAmount) {
    SeedRandom(7);
    const TPixel gray = 0x80808080u;
    TQBitmap salted = Uniform(200, 200, gray), noisy = Uniform(200, 200, gray);
    TQBitmap grain = Uniform(200, 200, gray);
    AddSaltPepper(salted, 200);
    AddNoise(noisy, 200);
    AddFilmGrain(grain, 200);
    int white = 0, black = 0, brighter = 0, darker = 0, low = 255, high = 0;
    for (std::size_t i = 0; i < salted.PixelCount(); ++i) {
        white += salted.Bits()[i] == 0x80FFFFFFu;
        black += salted.Bits()[i] == 0x80000000u;
        brighter += noisy.Bits()[i] == 0x808F8F8Fu;
        darker += noisy.Bits()[i] == 0x80717171u;
        for (int shift = 0; shift <= 16; shift += 8) {
            low = std::min(low, int((grain.Bits()[i] >> shift) & 0xFF));
            high = std::max(high, int((grain.Bits()[i] >> shift) & 0xFF));
        }
        ASSERT_EQ(AlphaOf(grain.Bits()[i]), 0x80);
    }
    const double expected = 40000 * 100 / 256.0;  // 15625
    for (int count : {white, black, brighter, darker}) EXPECT_NEAR(count, expected, 400);
    EXPECT_EQ(low, 128 - 100);
    EXPECT_EQ(high, 128 + 99);
}

}  // namespace
