// What the handheld reader tests build their files from and compare against: random bytes,
// headers put together field by field, and rasters worked out one pixel at a time from the
// bytes, apart from the readers' row decoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "core/qbitmap.h"
#include "tests/support/byte_builders.h"

namespace handheld_reference {

using namespace byte_builders;

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGreen = 0xFF66CC66;

// Bit x of a row of bytes starting at `at`, the most significant bit leftmost.
inline bool BitSet(const Bytes& bytes, std::size_t at, int x) {
    return (bytes[at + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
}

// A one-bit picture stored in rows of `rowBytes` bytes from `at`.
inline TQBitmap BitRaster(const Bytes& bytes, std::size_t at, std::size_t rowBytes, int width,
                          int height, TPixel clear, TPixel set) {
    return Raster(width, height, [&](int x, int y) {
        return BitSet(bytes, at + std::size_t(y) * rowBytes, x) ? set : clear;
    });
}

inline TPixel Grey(int level) {
    return PackARGB(std::uint8_t(level), std::uint8_t(level), std::uint8_t(level), 255);
}

}  // namespace handheld_reference
