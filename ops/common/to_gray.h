// The gray working picture that the binary and gray-level operations start from. After ToGray
// the three colour bytes of a pixel are equal; later steps keep the working value in red.
#pragma once

#include "core/pixel.h"
#include "core/qbitmap.h"

// Every pixel's red, green and blue become (R + G + B) div 3; alpha is kept.
void ToGray(TQBitmap& bitmap);

// The pixel with red, green and blue set to `level` (0..255) and its alpha kept.
constexpr TPixel WithGray(TPixel pixel, int level) {
    return (pixel & 0xFF000000u) | (TPixel(level) * 0x010101u);
}

// Black or white by the working gray value in red: white from 128 up. Every binary operation
// that diffuses error, and the frame those operations leave unvisited, use this one rule.
constexpr TPixel BlackOrWhite(TPixel pixel) {
    return WithGray(pixel, RedOf(pixel) >= 128 ? 255 : 0);
}
