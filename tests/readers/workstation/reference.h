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
#include "tests/support/byte_builders.h"

namespace workstation_reference {

using namespace byte_builders;

// This family's fields are little-endian unless named BE.
inline Bytes Word(unsigned value) {
    return {std::uint8_t(value), std::uint8_t(value >> 8)};
}
inline Bytes DWord(std::uint32_t value) {
    return Word(value & 0xFFFF) + Word(value >> 16);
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
