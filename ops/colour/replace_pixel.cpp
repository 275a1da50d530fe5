/*
 * Scans every pixel once and overwrites each one whose colour bytes match, or lie near, the target
 * with the opaque replacement; exact matching and near matching run in separate loops.
 */
#include "ops/colour/replace_pixel.h"

#include <cstddef>
#include <cstdint>

namespace {

// |a - b| <= t for the byte at `shift` of two pixels.
bool Near(TPixel a, TPixel b, int shift, int threshold) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    // With bytes 10 and 14 and a threshold of 3, d is -4 and -d = 4 exceeds 3, so they are not
    // near.
    return d <= threshold && -d <= threshold;
}

}  // namespace

void ReplacePixel(TBitmap32& bitmap, TPixel find, TPixel replace, int threshold) {
    if (threshold < 0) return;
    const TPixel opaque = replace | 0xFF000000u;
    TPixel* pixels = bitmap.Bits();
    const std::size_t count = bitmap.PixelCount();
    if (threshold == 0) {
        const TPixel colour = find & 0x00FFFFFFu;
        for (std::size_t i = 0; i < count; ++i)
            if ((pixels[i] & 0x00FFFFFFu) == colour) pixels[i] = opaque;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const TPixel p = pixels[i];
        if (Near(p, find, 0, threshold) && Near(p, find, 8, threshold) &&
            Near(p, find, 16, threshold))
            pixels[i] = opaque;
    }
}
