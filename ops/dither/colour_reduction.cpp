/*
 * Reduces a picture's colours in place. It builds a palette of up to 2^bits entries with
 * BuildPalette, then overwrites every pixel with its mapped palette colour.
 */
#include "ops/dither/colour_reduction.h"

#include <algorithm>

#include "ops/common/quantizer.h"

std::span<const TPixel> WindowsSystemColours() {
    // The first ten and the last ten entries of the system palette.
    static constexpr TPixel kColours[] = {
        0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080,
        0xFFC0C0C0, 0xFFC0DCC0, 0xFFA6CAF0, 0xFFFFFBF0, 0xFFA0A0A4, 0xFF808080, 0xFFFF0000,
        0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    return kColours;
}

void ReduceColors(TBitmap32& bitmap, int bits, bool dither) {
    bits = std::clamp(bits, 1, 8);
    const std::span<const TPixel> fixed =
        bits == 8 ? WindowsSystemColours() : std::span<const TPixel>();
    const TPalette palette = BuildPalette(bitmap, 1 << bits, fixed);
    ReducePalette(bitmap, palette, dither);
}

void ReducePalette(TBitmap32& bitmap, std::span<const TPixel> palette, bool dither) {
    // The output is the bitmap's own pixels, which MapToPaletteColours allows.
    MapToPaletteColours(bitmap, palette, dither ? Dither::FloydSteinberg : Dither::None,
                        bitmap.Bits());
}
