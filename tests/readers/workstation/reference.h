// What the workstation reader tests build their files from: random bytes, numbers of either
// byte order, and rasters worked out pixel by pixel apart from the readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "core/qbitmap.h"

namespace workstation_reference {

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

inline Bytes Word(unsigned value) {
    return {std::uint8_t(value), std::uint8_t(value >> 8)};
}
inline Bytes WordBE(unsigned value) {
    return {std::uint8_t(value >> 8), std::uint8_t(value)};
}
inline Bytes DWord(std::uint32_t value) {
    return Word(value & 0xFFFF) + Word(value >> 16);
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

inline TPixel Rgb(int red, int green, int blue, int alpha = 255) {
    return PackARGB(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue),
                    std::uint8_t(alpha));
}

inline TPixel Grey(int level) {
    return Rgb(level, level, level);
}

// Makes every pixel opaque, for comparing with formats that do not keep alpha.
inline void MakeOpaque(TQBitmap& image) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixel(x, y, image.GetPixel(x, y) | 0xFF000000u);
}

}  // namespace workstation_reference
