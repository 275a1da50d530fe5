// YCbCr to RGB as the video-derived picture formats store colour (full-range samples, chroma
// centred on 128). The weights are 1.402 and 1.772 for red and blue, 0.71414 and 0.34414 for
// green; each product is rounded to the nearest integer with ties to even, added to the
// luminance and clamped to 0..255. The rounding works on the weights scaled by 100000, so a
// product that is exactly half-way in decimal is treated as a tie, as it would be by hand.
#pragma once

#include <cstdint>

#include "core/pixel.h"

// What one chroma pair adds to the luminance of each pixel it covers. Formats that share one
// pair between two or four pixels work this out once per pair.
struct ChromaOffsets {
    int red, green, blue;
};

ChromaOffsets ChromaOffsetsOf(std::uint8_t cb, std::uint8_t cr);

inline TPixel ApplyChroma(std::uint8_t y, ChromaOffsets offsets) {
    return PackARGB(std::uint8_t(ClampToByte(y + offsets.red)),
                    std::uint8_t(ClampToByte(y + offsets.green)),
                    std::uint8_t(ClampToByte(y + offsets.blue)), 255);
}

// One opaque pixel.
inline TPixel YCbCrToRGB(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
    return ApplyChroma(y, ChromaOffsetsOf(cb, cr));
}
