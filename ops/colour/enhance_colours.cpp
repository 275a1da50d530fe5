#include "ops/colour/enhance_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "ops/colour/pixel_lookup.h"

namespace {

// Round to the nearest integer, halves to the even neighbour, for |value| below 2^51: adding
// and taking away 1.5 * 2^52 leaves no fraction bits, and the addition rounds as the FPU does
// by default. The same result as std::nearbyint, without a library call per channel.
inline int RoundHalfEven(double value) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return int((value + kShift) - kShift);
}

// Everything that depends only on the largest channel and the spread between the largest and
// the smallest, worked out once for all 256 x 256 pairs, so that the per-pixel work is the hue
// and the two hue-dependent channels.
struct EnhanceTables {
    // By largest channel: the new value v (0..1) and v as a byte, which is the new colour's
    // largest channel.
    std::array<double, 256> value;
    std::array<std::uint8_t, 256> valueByte;
    // By [largest][spread]: the new saturation s as a fraction, and v (1 - s) as a byte, the
    // new colour's smallest channel.
    std::array<std::array<double, 256>, 256> saturation;
    std::array<std::array<std::uint8_t, 256>, 256> lowestByte;
    // By spread d: ceil(2^32 / d). For 0 <= m with m * d below 2^32, as every m = n * 60 of a
    // hue is (|n| <= d <= 255), (m * reciprocal) >> 32 is m div d exactly, without a division.
    std::array<std::uint64_t, 256> reciprocal;
    // By hue 0..359: the fraction of its sixth of the circle, hue / 60 - floor(hue / 60).
    std::array<double, 360> huePart;
};

const EnhanceTables& Tables() {
    static const std::unique_ptr<const EnhanceTables> tables = [] {
        auto built = std::make_unique<EnhanceTables>();
        for (int mx = 0; mx < 256; ++mx) {
            const int v = mx * 100 / 255;  // 0..100
            const int enhanced = std::min(int(std::nearbyint((v - 50) / 1.1 + 50)), 100);
            built->value[mx] = enhanced / 100.0;
            built->valueByte[mx] = std::uint8_t(RoundHalfEven(built->value[mx] * 255));
            for (int delta = 0; delta <= mx; ++delta) {
                const int s = mx == 0 ? 0 : delta * 100 / mx;
                // round((s - 50) / 0.5 + 50) has no fraction to round.
                const double saturation = std::clamp(2 * s - 50, 0, 100) / 100.0;
                built->saturation[mx][delta] = saturation;
                built->lowestByte[mx][delta] =
                    std::uint8_t(RoundHalfEven(built->value[mx] * (1 - saturation) * 255));
            }
        }
        built->reciprocal[0] = 0;
        for (std::uint64_t d = 1; d < 256; ++d)
            built->reciprocal[d] = ((std::uint64_t(1) << 32) + d - 1) / d;
        for (int hue = 0; hue < 360; ++hue) {
            const double h = hue / 60.0;
            built->huePart[hue] = h - std::floor(h);
        }
        return std::unique_ptr<const EnhanceTables>(std::move(built));
    }();
    return *tables;
}

// n * 60 div d, truncated toward zero, for |n| <= d.
inline int SixtiethsOf(int n, int d, const EnhanceTables& tables) {
    const std::uint64_t magnitude = std::uint64_t(n < 0 ? -n : n) * 60;
    const int quotient = int((magnitude * tables.reciprocal[d]) >> 32);
    return n < 0 ? -quotient : quotient;
}

TPixel Enhanced(TPixel pixel, const EnhanceTables& tables) {
    const int r = RedOf(pixel), g = GreenOf(pixel), b = BlueOf(pixel);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const int delta = mx - mn;
    const TPixel alpha = pixel & 0xFF000000u;
    if (tables.value[mx] == 0.0) return alpha;  // black; never so in practice (value >= 5 %)
    const int top = tables.valueByte[mx];
    if (delta == 0) return alpha | TPixel(top) * 0x010101u;  // hue 0, saturation 0: gray
    // Where two channels tie for the largest, blue counts before green and green before red
    // (the hue comes out the same either way).
    int hue = b == mx   ? SixtiethsOf(r - g, delta, tables) + 240
              : g == mx ? SixtiethsOf(b - r, delta, tables) + 120
                        : SixtiethsOf(g - b, delta, tables);
    if (hue < 0) hue += 360;
    const double v = tables.value[mx], s = tables.saturation[mx][delta];
    const int sector = hue / 60;
    const double f = tables.huePart[hue];
    const int p = tables.lowestByte[mx][delta];
    const int q = RoundHalfEven(v * (1 - s * f) * 255);
    const int t = RoundHalfEven(v * (1 - s * (1 - f)) * 255);
    int red, green, blue;
    switch (sector) {
        case 0:
            red = top, green = t, blue = p;
            break;
        case 1:
            red = q, green = top, blue = p;
            break;
        case 2:
            red = p, green = top, blue = t;
            break;
        case 3:
            red = p, green = q, blue = top;
            break;
        case 4:
            red = t, green = p, blue = top;
            break;
        default:
            red = top, green = p, blue = q;
            break;
    }
    return alpha | (TPixel(red) << 16) | (TPixel(green) << 8) | TPixel(blue);
}

}  // namespace

void EnhanceColors(TQBitmap& bitmap) {
    const EnhanceTables& tables = Tables();
    MapPixels(bitmap, [&tables](TPixel p) { return Enhanced(p, tables); });
}
