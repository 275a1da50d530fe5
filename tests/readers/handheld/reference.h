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

namespace handheld_reference {

using Bytes = std::vector<std::uint8_t>;

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGreen = 0xFF66CC66;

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

// Bit x of a row of bytes starting at `at`, the most significant bit leftmost.
inline bool BitSet(const Bytes& bytes, std::size_t at, int x) {
    return (bytes[at + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
}

inline TQBitmap Raster(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TQBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, pixel(x, y));
    return image;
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
