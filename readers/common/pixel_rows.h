// Row converters from the byte layouts of common raster files to 32-bit ARGB pixels. Each one
// converts `count` pixels into `row`; the caller makes sure that the source holds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/pixel.h"

// A colour table for indices of up to 8 bits. Entries a file does not define stay 0
// (transparent black) unless the reader fills them otherwise.
using Palette256 = std::array<TPixel, 256>;

// Blue, green, red byte triples; alpha 255.
inline void ConvertBgrRow(const std::uint8_t* source, TPixel* row, int count) {
    for (int x = 0; x < count; ++x, source += 3)
        row[x] = PackARGB(source[2], source[1], source[0], 255);
}

// Blue, green, red and a fourth byte per pixel: the fourth byte is alpha when `keepAlpha`,
// else it is ignored and alpha is 255.
inline void ConvertBgrxRow(const std::uint8_t* source, TPixel* row, int count, bool keepAlpha) {
    const std::uint8_t forcedAlpha = keepAlpha ? 0 : 255;
    for (int x = 0; x < count; ++x, source += 4)
        row[x] = PackARGB(source[2], source[1], source[0], source[3] | forcedAlpha);
}

// One palette index per byte.
inline void ConvertIndexRow(const std::uint8_t* source, const Palette256& palette, TPixel* row,
                            int count) {
    for (int x = 0; x < count; ++x) row[x] = palette[source[x]];
}

// Indices of 1, 2 or 4 bits packed into bytes, leftmost pixel in the most significant bits.
inline void ConvertPackedIndexRow(const std::uint8_t* source, int bitsPerPixel,
                                  const Palette256& palette, TPixel* row, int count) {
    const int perByte = 8 / bitsPerPixel;
    const unsigned mask = (1u << bitsPerPixel) - 1u;
    for (int x = 0; x < count; ++x) {
        const int shift = 8 - bitsPerPixel * (x % perByte + 1);
        row[x] = palette[(source[x / perByte] >> shift) & mask];
    }
}

// How many whole pixels of `bitsPerPixel` bits the `available` bytes of a row hold, at most
// `width`: a file cut short inside a row gives the pixels it still has.
inline int WholePixels(std::int64_t available, int bitsPerPixel, int width) {
    if (available <= 0) return 0;
    const std::int64_t pixels = available * 8 / bitsPerPixel;
    return pixels < width ? int(pixels) : width;
}
