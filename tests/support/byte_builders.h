// What reader tests build their files from: seeded random bytes, text, little- and
// big-endian fields joined with +, and rasters worked out one pixel at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "core/qbitmap.h"

namespace byte_builders {

using Bytes = std::vector<std::uint8_t>;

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
inline Bytes WordBE(unsigned value) {
    return {std::uint8_t(value >> 8), std::uint8_t(value)};
}
inline Bytes DWordLE(std::uint32_t value) {
    return WordLE(value & 0xFFFF) + WordLE(value >> 16);
}
inline Bytes DWordBE(std::uint32_t value) {
    return WordBE(value >> 16) + WordBE(value & 0xFFFF);
}

inline TQBitmap Raster(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TQBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, pixel(x, y));
    return image;
}

}  // namespace byte_builders
