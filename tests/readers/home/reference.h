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

namespace home_reference {

using Bytes = std::vector<std::uint8_t>;

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

inline Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

inline Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes WordLE(unsigned value) {
    return {std::uint8_t(value), std::uint8_t(value >> 8)};
}
inline Bytes DWordLE(std::uint32_t value) {
    return WordLE(value & 0xFFFF) + WordLE(value >> 16);
}

inline TPixel Opaque(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

inline TQBitmap Raster(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TQBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, pixel(x, y));
    return image;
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
