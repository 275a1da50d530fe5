// Enhance Colors against a plain double-precision model of the integer HSV round trip, on every
// one of the 2^24 colours; and gray staying gray.
#include "ops/colour/enhance_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "tests/ops/ops_fixtures.h"

namespace {

// The round trip written out step by step, rounding with nearbyint in the default mode
// (halves to even).
TPixel ModelEnhanced(TPixel pixel) {
    const int r = RedOf(pixel), g = GreenOf(pixel), b = BlueOf(pixel);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    int h = 0;
    if (mx != mn) {
        // Later lines win where channels tie for the largest.
        if (r == mx) h = (g - b) * 60 / (mx - mn);
        if (g == mx) h = (b - r) * 60 / (mx - mn) + 120;
        if (b == mx) h = (r - g) * 60 / (mx - mn) + 240;
        if (h < 0) h += 360;
    }
    const int s = mx == 0 ? 0 : (mx - mn) * 100 / mx;
    const int v = mx * 100 / 255;
    int s2 = int(std::nearbyint((s - 50) / 0.5 + 50));
    int v2 = int(std::nearbyint((v - 50) / 1.1 + 50));
    v2 = std::min(v2, 100);
    s2 = std::clamp(s2, 0, 100);
    const TPixel alpha = pixel & 0xFF000000u;
    if (v2 == 0) return alpha;
    const double hh = h / 60.0;
    const int i = int(std::floor(hh));
    const double f = hh - i, vv = v2 / 100.0, ss = s2 / 100.0;
    const double p = vv * (1 - ss), q = vv * (1 - ss * f), t = vv * (1 - ss * (1 - f));
    double cr = 0, cg = 0, cb = 0;
    switch (i) {
        case 0:
            cr = vv, cg = t, cb = p;
            break;
        case 1:
            cr = q, cg = vv, cb = p;
            break;
        case 2:
            cr = p, cg = vv, cb = t;
            break;
        case 3:
            cr = p, cg = q, cb = vv;
            break;
        case 4:
            cr = t, cg = p, cb = vv;
            break;
        case 5:
            cr = vv, cg = p, cb = q;
            break;
        default:
            return alpha;
    }
    const auto byte = [](double c) { return std::uint8_t(std::nearbyint(c * 255)); };
    return alpha | PackARGB(byte(cr), byte(cg), byte(cb), 0);
}

TEST(EnhanceColors, EveryColourAsTheModelHasIt) {
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    TQBitmap all(4096, 4096);
    for (std::uint32_t colour = 0; colour < (1u << 24); ++colour)
        all.Bits()[colour] = colour | ((colour * 37u) << 24);  // alphas of every kind
    EnhanceColors(all);
    for (std::uint32_t colour = 0; colour < (1u << 24); ++colour) {
        const TPixel before = colour | ((colour * 37u) << 24);
        ASSERT_EQ(all.Bits()[colour], ModelEnhanced(before)) << std::hex << before;
    }
}

TEST(EnhanceColors, GrayStaysGrayPulledTowardTheMiddle) {
    const struct {
        int in, out;
    } cases[] = {
        {0, 13},     // value 0 becomes 5 %: 12.75
        {128, 128},  // 50 % stays: 127.5 rounds to even
        {255, 242},  // 100 % becomes 95 %: 242.25
    };
    for (const auto& c : cases) {
        const auto gray = [](int v) {
            return PackARGB(std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 0x33);
        };
        TQBitmap pixel = ops_fixtures::Uniform(1, 1, gray(c.in));
        EnhanceColors(pixel);
        EXPECT_EQ(pixel.GetPixel(0, 0), gray(c.out)) << c.in;
    }
}

}  // namespace
