/*
 * Turns red, green and blue curves into a PixelLookup's four per-byte tables, and applies such a
 * lookup to a bitmap through MapPixels.
 */
#include "ops/colour/pixel_lookup.h"

PixelLookup CurvesLookup(const ChannelCurve& red, const ChannelCurve& green,
                         const ChannelCurve& blue) {
    PixelLookup lookup;
    for (int v = 0; v < 256; ++v) {
        // The alpha table gives each alpha value back in the top byte, so alpha is kept unchanged.
        lookup.byAlpha[v] = TPixel(v) << 24;
        lookup.byRed[v] = TPixel(red[v]) << 16;
        lookup.byGreen[v] = TPixel(green[v]) << 8;
        lookup.byBlue[v] = TPixel(blue[v]);
    }
    return lookup;
}

PixelLookup CurvesLookup(const ChannelCurve& all) {
    return CurvesLookup(all, all, all);
}

void ApplyLookup(TQBitmap& bitmap, const PixelLookup& lookup) {
    MapPixels(bitmap, [&lookup](TPixel p) {
        return lookup.byAlpha[p >> 24] | lookup.byRed[(p >> 16) & 0xFF] |
               lookup.byGreen[(p >> 8) & 0xFF] | lookup.byBlue[p & 0xFF];
    });
}
