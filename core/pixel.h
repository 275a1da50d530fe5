// Pixel values and the small numeric helpers shared by readers, writers and operations.
#pragma once

#include <cstdint>

// A pixel is 32-bit ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
// Stored little-endian its bytes are blue, green, red, alpha in address order.
using TPixel = std::uint32_t;

constexpr TPixel PackARGB(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (TPixel(a) << 24) | (TPixel(r) << 16) | (TPixel(g) << 8) | TPixel(b);
}

constexpr int ClampToByte(int value) {
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// Saturating truncation: limit to 0..255 first, then drop the fraction.
constexpr int ClampRealToByte(double value) {
    if (!(value > 0.0)) return 0;  // also catches NaN
    if (value > 255.0) return 255;
    return static_cast<int>(value);
}

// (value >> (shift mod 32)) masked to its low `count` bits for count 1..15; count 0 gives 0;
// any other count gives the shifted value unmasked.
constexpr int GetBits(std::uint32_t value, int shift, int count) {
    const std::uint32_t shifted = value >> (static_cast<unsigned>(shift) & 31u);
    if (count == 0) return 0;
    if (count >= 1 && count <= 15) return static_cast<int>(shifted & ((1u << count) - 1u));
    return static_cast<int>(shifted);
}

constexpr std::uint8_t AlphaOf(TPixel p) {
    return static_cast<std::uint8_t>(p >> 24);
}
constexpr std::uint8_t RedOf(TPixel p) {
    return static_cast<std::uint8_t>(p >> 16);
}
constexpr std::uint8_t GreenOf(TPixel p) {
    return static_cast<std::uint8_t>(p >> 8);
}
constexpr std::uint8_t BlueOf(TPixel p) {
    return static_cast<std::uint8_t>(p);
}

constexpr TPixel kOpaqueBlack = 0xFF000000u;
constexpr TPixel kOpaqueWhite = 0xFFFFFFFFu;
