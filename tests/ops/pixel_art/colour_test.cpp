// The scalers' colour helpers: similarity, rounded mixes, the SaI vote, Brighten2x and Half.
#include "ops/pixel_art/colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

// The luma and colour-difference formulas as written for real numbers, each value limited
// to 0..255 and truncated.
std::uint32_t RealKey(int r, int g, int b) {
    const int y = ClampRealToByte((299.0 * r + 587.0 * g + 114.0 * b) / 1000.0);
    const int cr =
        ClampRealToByte((500000.0 * r - 418688.0 * g - 81312.0 * b + 127500000.0) / 1000000.0);
    const int cb =
        ClampRealToByte((-168736.0 * r - 331264.0 * g + 500000.0 * b + 127500000.0) / 1000000.0);
    return (std::uint32_t(y) << 20) | (std::uint32_t(cr) << 10) | std::uint32_t(cb);
}

TEST(PixelArtColour, KeyMatchesTheRealFormulasForEveryColour) {
    int mismatches = 0;
    TPixel first = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b)
                if (LumaChromaKey(PackARGB(r, g, b, 255)) != RealKey(r, g, b) && !mismatches++)
                    first = PackARGB(r, g, b, 255);
    EXPECT_EQ(mismatches, 0) << "first at " << std::hex << first;
}

// The lane-parallel test against the limits applied one value at a time, for every pair of
// values in each lane with the other lanes equal, and for pairs of unrelated keys.
TEST(PixelArtColour, KeysSimilarAppliesEachLimit) {
    const auto key = [](unsigned y, unsigned cr, unsigned cb) {
        return std::uint32_t((y << 20) | (cr << 10) | cb);
    };
    const auto plain = [](unsigned y1, unsigned cr1, unsigned cb1, unsigned y2, unsigned cr2,
                          unsigned cb2) {
        return std::abs(int(y1) - int(y2)) <= 48 && std::abs(int(cr1) - int(cr2)) <= 7 &&
               std::abs(int(cb1) - int(cb2)) <= 6;
    };
    int mismatches = 0;
    for (unsigned p = 0; p < 256; ++p) {
        for (unsigned q = 0; q < 256; ++q) {
            mismatches +=
                KeysSimilar(key(p, 9, 200), key(q, 9, 200)) != plain(p, 9, 200, q, 9, 200);
            mismatches +=
                KeysSimilar(key(0, p, 255), key(0, q, 255)) != plain(0, p, 255, 0, q, 255);
            mismatches +=
                KeysSimilar(key(255, 0, p), key(255, 0, q)) != plain(255, 0, p, 255, 0, q);
        }
    }
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    };
    for (int i = 0; i < 200000; ++i) {
        const unsigned y1 = next(), cr1 = next(), cb1 = next();
        // Near values most of the time, so that both answers occur often.
        const unsigned y2 = std::clamp(int(y1) + int(next() % 121) - 60, 0, 255);
        const unsigned cr2 = std::clamp(int(cr1) + int(next() % 21) - 10, 0, 255);
        const unsigned cb2 = std::clamp(int(cb1) + int(next() % 19) - 9, 0, 255);
        mismatches +=
            KeysSimilar(key(y1, cr1, cb1), key(y2, cr2, cb2)) != plain(y1, cr1, cb1, y2, cr2, cb2);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PixelArtColour, SimilarityLimits) {
    struct Case {
        const char* name;
        TPixel p, q;
        bool similar;
    };
    // Grays have Cr = Cb = 127 and luma equal to their level; black is Y 0, Cr 127, Cb 127.
    const Case cases[] = {
        {"luma 48 apart is similar", 0xFF000000, 0xFF303030, true},
        {"luma 49 apart is not", 0xFF000000, 0xFF313131, false},
        {"Cr 7 apart is similar (red 14: Y 4, Cr 134, Cb 125)", 0xFF000000, 0xFF0E0000, true},
        // Cr 135 against black's 127.5 truncated to 127; rounding black's Cr would make it 7.
        {"Cr 8 apart is not (red 15: Y 4, Cr 135, Cb 124)", 0xFF000000, 0xFF0F0000, false},
        {"Cb 6 apart is similar (blue 12: Y 1, Cr 126, Cb 133)", 0xFF000000, 0xFF00000C, true},
        {"Cb 7 apart is not (blue 13: Y 1, Cr 126, Cb 134)", 0xFF000000, 0xFF00000D, false},
        {"colours that differ only in alpha are similar", 0x00FF0000, 0xFFFF0000, true},
        {"order does not matter", 0xFF313131, 0xFF000000, false},
        {"saturated red and green are not similar", 0xFFFF0000, 0xFF00FF00, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSimilar(c.p, c.q), c.similar) << c.name;
        EXPECT_EQ(Similar(Keyed(c.p), Keyed(c.q)), c.similar) << c.name;
    }
}

template <unsigned Total>
void CheckRounding() {
    for (unsigned sum = 0; sum <= 255 * Total; ++sum)
        ASSERT_EQ(RoundHalfEven<Total>(sum), unsigned(std::nearbyint(double(sum) / Total)))
            << sum << " / " << Total;
}

// nearbyint rounds halves to even in the default rounding mode.
TEST(PixelArtColour, RoundingMatchesRoundHalfToEven) {
    CheckRounding<2>();
    CheckRounding<3>();
    CheckRounding<4>();
    CheckRounding<8>();
    CheckRounding<16>();
}

// Every weighting the scalers use, on random colours, against a mean taken one channel at a
// time in floating point.
TEST(PixelArtColour, MixesMatchTheMeanOfEachChannel) {
    std::uint32_t state = 777;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state ^ (state >> 15);
    };
    const auto expected = [](std::initializer_list<std::pair<int, TPixel>> parts) {
        int total = 0;
        for (const auto& part : parts) total += part.first;
        const auto channel = [&](int shift) {
            int sum = 0;
            for (const auto& part : parts) sum += part.first * int((part.second >> shift) & 0xFF);
            return TPixel(std::nearbyint(double(sum) / total)) << shift;
        };
        return 0xFF000000u | channel(16) | channel(8) | channel(0);
    };
    for (int i = 0; i < 20000; ++i) {
        const TPixel p = next(), q = next(), r = next(), s = next();
        ASSERT_EQ(Mix2(p, q), expected({{1, p}, {1, q}}));
        ASSERT_EQ(Mix3(p, q, r), expected({{1, p}, {1, q}, {1, r}}));
        ASSERT_EQ(Mix4(p, q, r, s), expected({{1, p}, {1, q}, {1, r}, {1, s}}));
        ASSERT_EQ((MixWeighted<3, 1>(p, q)), expected({{3, p}, {1, q}}));
        ASSERT_EQ((MixWeighted<5, 3>(p, q)), expected({{5, p}, {3, q}}));
        ASSERT_EQ((MixWeighted<6, 1, 1>(p, q, r)), expected({{6, p}, {1, q}, {1, r}}));
        ASSERT_EQ((MixWeighted<5, 1, 1, 1>(p, q, r, s)),
                  expected({{5, p}, {1, q}, {1, r}, {1, s}}));
    }
}

TEST(PixelArtColour, MixesRoundHalfToEvenAndAreOpaque) {
    struct Case {
        const char* name;
        TPixel mixed, expected;
    };
    const Case cases[] = {
        {"Mix2 0.5 goes down to 0", Mix2(0x00000001, 0x00000000), 0xFF000000},
        {"Mix2 1.5 goes up to 2", Mix2(0x10000001, 0x20000002), 0xFF000002},
        {"Mix2 per channel", Mix2(0x80FF0302, 0x40000504), 0xFF800403},
        {"Mix2 139.5 goes to 140", Mix2(0xFF0000FF, 0xFF000018), 0xFF00008C},
        {"Mix3 1/3 goes down", Mix3(0xFF000001, 0xFF000000, 0xFF000000), 0xFF000000},
        {"Mix3 2/3 goes up", Mix3(0xFF000001, 0xFF000001, 0xFF000000), 0xFF000001},
        {"Mix4 0.5 goes down to 0", Mix4(0xFF000001, 0xFF000001, 0, 0), 0xFF000000},
        {"Mix4 1.5 goes up to 2", Mix4(0xFF000003, 0xFF000003, 0, 0), 0xFF000002},
        {"Mix4 2.5 goes down to 2", Mix4(0xFF000005, 0xFF000005, 0, 0), 0xFF000002},
        {"5:3 of 24 and 255 is 110.625", MixWeighted<5, 3>(0xFF181818, 0xFFFFFFFF), 0xFF6F6F6F},
        {"3:1 of 0 and 2 is 0.5, to 0", MixWeighted<3, 1>(0xFF000000, 0xFF000002), 0xFF000000},
        {"3:1 of 2 and 0 is 1.5, to 2", MixWeighted<3, 1>(0xFF000002, 0xFF000000), 0xFF000002},
        {"6:1:1 of 0, 255, 128 is 47.875", MixWeighted<6, 1, 1>(0, 0xFFFFFFFF, 0xFF808080),
         0xFF303030},
        {"5:1:1:1 of 24, 24, 255, 255 is 81.75",
         MixWeighted<5, 1, 1, 1>(0xFF181818, 0xFF181818, 0xFFFFFFFF, 0xFFFFFFFF), 0xFF525252},
        {"a mix of one translucent colour is opaque", Mix2(0x40123456, 0x40123456), 0xFF123456},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mixed, c.expected) << c.name;
}

TEST(PixelArtColour, SaIVote) {
    const Sample black = Keyed(0xFF000000), white = Keyed(0xFFFFFFFF), gray = Keyed(0xFF808080);
    struct Case {
        const char* name;
        Sample c, d;
        int vote;
    };
    // p is black and q white throughout.
    const Case cases[] = {
        {"both like p", black, Keyed(0xFF303030), -1},
        {"both like q and unlike p", white, white, 1},
        {"one like p, one like q", black, white, 0},
        {"both unlike either", gray, gray, 0},
        {"one like q, one unlike either", white, gray, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SaIVote(black, white, c.c, c.d), c.vote) << c.name;
    // A colour like both p and q counts as like p.
    EXPECT_EQ(SaIVote(black, Keyed(0xFF101010), black, black), -1);
}

TEST(PixelArtColour, Brighten2xAndHalf) {
    // Red: v 200, e 100, t 300 limited to 255, (100 + 255) div 2 = 177. Green: v 10, e 100,
    // t -80 limited to 0, 50. Blue: v = e = 7 stays 7.
    EXPECT_EQ(Brighten2x(0x40C80A07, 0x80646407), 0xFFB13207u);
    EXPECT_EQ(Brighten2x(0x10303030, 0x10303030), 0xFF303030u);
    EXPECT_EQ(Half(0x80FF8001), 0x807F4000u);
    EXPECT_EQ(Half(0x00010101), 0x00000000u);
}

}  // namespace
