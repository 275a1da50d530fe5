/*
 * Builds one blended curve per channel and hands the three to CurvesLookup; ApplyLookup then runs
 * that table over every pixel, leaving alpha as it was.
 */
#include "ops/colour/insta_filter.h"

namespace {

ChannelCurve Blend(const ChannelCurve& curve, double x) {
    ChannelCurve blended;
    for (int c = 0; c < 256; ++c)
        blended[c] = std::uint8_t(ClampRealToByte(x * curve[c] + (1.0 - x) * c));
    return blended;
}

}  // namespace

void InstaFilter(TQBitmap& bitmap, const CurveSet& curves, int amount) {
    if (amount == 100) {
        ApplyLookup(bitmap, CurvesLookup(curves.red, curves.green, curves.blue));
        return;
    }
    const double x = amount / 100.0;
    ApplyLookup(bitmap,
                CurvesLookup(Blend(curves.red, x), Blend(curves.green, x), Blend(curves.blue, x)));
}
