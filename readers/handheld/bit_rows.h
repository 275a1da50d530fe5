// Pixel rows shared by the handheld readers: one bit per pixel, and 16-bit colour words. Every
// decoder here reads only the bytes the file has: pixels whose bytes lie beyond its end are
// not written and stay 0, so a file cut short shows what it still holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"
#include "readers/handheld/file_bytes.h"

// The densest a one-bit picture can be stored, for RasterDescribable.
inline constexpr std::int64_t kOneBitPixelsPerByte = 8;

// Bytes per row of a one-bit picture: rows end on a byte boundary.
inline std::size_t BitRowBytes(int width) {
    return (std::size_t(width) + 7) / 8;
}

// Rows of `rowBytes` bytes from `at`, one bit per pixel with the most significant bit
// leftmost; a clear bit gives `clear`, a set bit `set`. Fills the whole raster as sized.
void DecodeBitRows(FileBytes bytes, std::size_t at, std::size_t rowBytes, TPixel clear, TPixel set,
                   TQBitmap& image);

// 16-bit little-endian colour words: red, green, blue fields shifted up to 8 bits, without
// filling the low bits.
constexpr TPixel Rgb565(std::uint16_t word) {
    return PackARGB(std::uint8_t((word >> 11) << 3), std::uint8_t(((word >> 5) & 0x3F) << 2),
                    std::uint8_t((word & 0x1F) << 3), 255);
}
constexpr TPixel Rgb555(std::uint16_t word) {
    return PackARGB(std::uint8_t(((word >> 10) & 0x1F) << 3),
                    std::uint8_t(((word >> 5) & 0x1F) << 3), std::uint8_t((word & 0x1F) << 3), 255);
}

// Rows of 16-bit colour words from `at`, two bytes per pixel without padding, converted by
// `colour` (Rgb565 or Rgb555).
void DecodeColourWordRows(FileBytes bytes, std::size_t at, TPixel (*colour)(std::uint16_t),
                          TQBitmap& image);
