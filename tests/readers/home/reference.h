// What the home-computer reader tests build their files from and compare against: random
// bytes, headers put together field by field, and rasters worked out one pixel at a time
// from a description of where each pixel's bits lie, apart from the readers' own decoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "core/qbitmap.h"
#include "tests/support/byte_builders.h"

namespace home_reference {

using namespace byte_builders;

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

inline TPixel Opaque(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// A one-bit picture whose pixel (x, y) is bit 7 - x mod 8 of the byte `byteOf(x, y)`.
inline TQBitmap BitRaster(const Bytes& bytes, int width, int height,
                          const std::function<std::size_t(int, int)>& byteOf, TPixel clear,
                          TPixel set) {
    return Raster(width, height, [&](int x, int y) {
        return (bytes[byteOf(x, y)] >> (7 - x % 8)) & 1 ? set : clear;
    });
}

}  // namespace home_reference
