// Pixel rows shared by the handheld readers: one bit per pixel (readers/common/bit_rows.h), and
// 16-bit colour words. Every decoder here reads only the bytes the file has: pixels whose bytes
// lie beyond its end are not written and stay 0, so a file cut short shows what it still holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"
#include "readers/common/bit_rows.h"
#include "readers/handheld/file_bytes.h"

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
