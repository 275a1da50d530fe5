#include "ops/colour/adjust_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ops/colour/pixel_lookup.h"

namespace {

ChannelCurve Curve(auto newValue) {
    ChannelCurve curve;
    for (int v = 0; v < 256; ++v) curve[v] = std::uint8_t(newValue(v));
    return curve;
}

// amount * 255 / 100 rounded to the nearest integer, halves to even. Worked out in integers it
// is exact on every platform; with amount * 2.55 in double, 50 would give 127 instead of 128,
// because 2.55 is stored a little low.
std::int64_t BrightnessStep(int amount) {
    const std::int64_t scaled = std::int64_t(amount) * 255;
    std::int64_t whole = scaled / 100, rest = scaled % 100;
    if (rest < 0) rest += 100, whole -= 1;  // floor, so that rest is 0..99
    return whole + (rest > 50 || (rest == 50 && (whole & 1)) ? 1 : 0);
}

}  // namespace

void Sepia(TQBitmap& bitmap, int strength) {
    // Beyond +-255 a strength changes nothing more, and limiting it keeps the sums in range.
    const int s = std::clamp(strength, -255, 255);
    std::array<TPixel, 256> byGray;
    for (int gray = 0; gray < 256; ++gray)
        byGray[gray] = PackARGB(std::uint8_t(ClampToByte(gray + 2 * s)),
                                std::uint8_t(ClampToByte(gray + s)), std::uint8_t(gray), 0);
    MapPixels(bitmap, [&byGray](TPixel p) {
        const int gray = (RedOf(p) + GreenOf(p) + BlueOf(p)) / 3;  // as ToGray takes it
        return (p & 0xFF000000u) | byGray[gray];
    });
}

void Brightness(TQBitmap& bitmap, int amount) {
    const int step = int(std::clamp<std::int64_t>(BrightnessStep(amount), -255, 255));
    ApplyLookup(bitmap, CurvesLookup(Curve([step](int v) { return ClampToByte(v + step); })));
}

void Contrast(TQBitmap& bitmap, int amount) {
    // Positive amounts act five times as strongly as negative ones.
    const double k = amount > 0 ? (5.0 * amount + 100.0) / 100.0 : (amount + 100.0) / 100.0;
    ApplyLookup(bitmap, CurvesLookup(Curve([k](int i) {
                    // One rounding to double after each step, as written.
                    double v = i / 255.0;
                    v = v - 0.5;
                    v = v * k;
                    v = v + 0.5;
                    v = v * 255.0;
                    return v < 0.0 ? 0 : v > 255.0 ? 255 : int(std::nearbyint(v));
                })));
}

void InvertColors(TQBitmap& bitmap) {
    ApplyLookup(bitmap, CurvesLookup(Curve([](int v) { return 255 - v; })));
}
