// Rows of one bit per pixel, the most significant bit leftmost: the shape in which most
// monochrome pictures keep their bits. DecodeBitRows reads only the bytes the file has: pixels
// whose bits lie beyond its end are not written and stay 0, so a file cut short shows what it
// still holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/qbitmap.h"

// The densest a one-bit picture can be stored, for RasterDescribable.
inline constexpr std::int64_t kOneBitPixelsPerByte = 8;

// Bytes per row of a one-bit picture: rows end on a byte boundary.
inline std::size_t BitRowBytes(int width) {
    return (std::size_t(width) + 7) / 8;
}

// The pixels of every nibble under two colours, worked out once, so that a byte of bits
// becomes two 16-byte copies.
class BitExpansion {
  public:
    BitExpansion(TPixel clear, TPixel set);

    // Draws `count` pixels from the bits at `source`; the caller makes sure that the source
    // holds them.
    void PutRow(const std::uint8_t* source, TPixel* row, int count) const;

  private:
    std::array<std::array<TPixel, 4>, 16> nibbles_;
};

// Rows of `rowBytes` bytes from `at`; a clear bit gives `clear`, a set bit `set`. Fills the
// raster as sized, as far as the bytes reach.
void DecodeBitRows(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t rowBytes,
                   TPixel clear, TPixel set, TQBitmap& image);
