// Packing a black-and-white raster into the bytes of a one-bit format. The bits that a row's
// last byte holds to the right of the picture repeat the row's rightmost pixel, as if the
// coordinates were clamped.
#pragma once

#include <cstdint>
#include <vector>

#include "core/qbitmap.h"
#include "writers/one_bit/formats.h"

// The stored bit of a pixel: bit 0 of its red byte, complemented when black is 1.
constexpr int OneBitOf(TPixel pixel, OneBitPolarity polarity) {
    const int white = RedOf(pixel) & 1;
    return polarity == OneBitPolarity::WhiteIsOne ? white : white ^ 1;
}

// Appends the pixel data of `picture` in `packing` to `data`.
void PackOneBitPixels(const TQBitmap& picture, OneBitPolarity polarity, OneBitPacking packing,
                      std::vector<std::uint8_t>& data);
