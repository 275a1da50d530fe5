// The tests' own model of Atari 8-bit pictures: the palette colours the tests know by heart,
// the index picture every encoder packs, and a packer of values into bytes, so that the
// readers are checked against pixels worked out here rather than by their own helpers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "core/qbitmap.h"

namespace atari8_reference {

using Bytes = std::vector<std::uint8_t>;

// Luminance 0 and F of every hue, written out once more.
inline constexpr std::uint32_t kLuminance0[16] = {
    0x2D2D2D, 0x5C2300, 0x691409, 0x6C0A38, 0x640565, 0x520789, 0x3A109C, 0x1F1E9C,
    0x072E89, 0x003E65, 0x004B38, 0x005209, 0x005300, 0x134E00, 0x2D4300, 0x463300};
inline constexpr std::uint32_t kLuminanceF[16] = {
    0xFFFFFF, 0xFFF5B2, 0xFFE6DB, 0xFFDCFF, 0xFFD7FF, 0xFFD9FF, 0xFFE2FF, 0xF1F0FF,
    0xD9FFFF, 0xC7FFFF, 0xBFFFFF, 0xC2FFDB, 0xCFFFB2, 0xE5FF97, 0xFFFF8D, 0xFFFF97};

inline TPixel Grey(int level) {
    const std::uint32_t g = std::uint32_t(level);
    return 0xFF000000u | g << 16 | g << 8 | g;
}

// The palette colour of a colour byte the tests know: luminance 0 or F of any hue, or any
// luminance of hue 0 (the grey ramp 2D, 3B, ... FF, in steps of 0E).
inline TPixel KnownColour(std::uint8_t value) {
    const int hue = value >> 4, luminance = value & 15;
    if (luminance == 0) return 0xFF000000u | kLuminance0[hue];
    if (luminance == 15) return 0xFF000000u | kLuminanceF[hue];
    if (hue == 0) return Grey(0x2D + 0x0E * luminance);
    ADD_FAILURE() << "the tests do not know colour " << int(value);
    return 0;
}

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// The index picture: a ramp that climbs to the right and down, with a diagonal stripe, in
// values 0 .. count - 1. Neighbouring values differ, so that a shifted bit, byte or row shows.
inline int Pattern(int i, int row, int count) {
    return (i * 5 / 3 + row + (i == row ? 1 : 0)) % count;
}

// Values of `bits` bits packed into bytes, the first value in the highest bits.
inline Bytes PackValues(const std::vector<int>& values, int bits) {
    const int perByte = 8 / bits;
    Bytes bytes((values.size() + std::size_t(perByte) - 1) / std::size_t(perByte));
    for (std::size_t i = 0; i < values.size(); ++i)
        bytes[i / std::size_t(perByte)] |=
            std::uint8_t(values[i] << (8 - bits * (int(i % std::size_t(perByte)) + 1)));
    return bytes;
}

// `count` rows of the pattern, `valuesPerRow` values of `bits` bits each, packed row by row.
inline Bytes PatternRows(int valuesPerRow, int count, int bits) {
    std::vector<int> values;
    for (int row = 0; row < count; ++row)
        for (int i = 0; i < valuesPerRow; ++i) values.push_back(Pattern(i, row, 1 << bits));
    return PackValues(values, bits);
}

inline Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

// `part` copied into `file` at `at`.
inline void Put(Bytes& file, std::size_t at, const Bytes& part) {
    std::copy(part.begin(), part.end(), file.begin() + std::ptrdiff_t(at));
}

inline TQBitmap Raster(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TQBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, pixel(x, y));
    return image;
}

}  // namespace atari8_reference
