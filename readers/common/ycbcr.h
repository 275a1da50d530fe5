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

namespace ycbcr_detail {

constexpr unsigned kScale = 100000;
constexpr int kRedFromCr = 140200;
constexpr int kGreenFromCr = 71414;
constexpr int kGreenFromCb = 34414;
constexpr int kBlueFromCb = 177200;
// Shifts every numerator (at most 128 x 177200 either way) above 0, by an even multiple of
// the scale so that the parity of the quotient is kept.
constexpr int kBias = 256;

// numerator / kScale rounded to the nearest integer, ties to the even one. Unsigned division
// by a constant compiles to a multiplication, which keeps this cheap enough to do per pair.
constexpr int RoundScaled(int numerator) {
    const unsigned biased = unsigned(numerator + kBias * int(kScale));
    unsigned quotient = biased / kScale;
    const unsigned twiceRemainder = 2 * (biased - quotient * kScale);
    // Without branches: on pictures the halves of this test come out at random.
    quotient += unsigned(twiceRemainder > kScale) |
                (unsigned(twiceRemainder == kScale) & quotient & 1u);
    return int(quotient) - kBias;
}

}  // namespace ycbcr_detail

constexpr ChromaOffsets ChromaOffsetsOf(std::uint8_t cb, std::uint8_t cr) {
    using namespace ycbcr_detail;
    const int blueDifference = cb - 128;
    const int redDifference = cr - 128;
    return {RoundScaled(kRedFromCr * redDifference),
            -RoundScaled(kGreenFromCr * redDifference + kGreenFromCb * blueDifference),
            RoundScaled(kBlueFromCb * blueDifference)};
}

inline TPixel ApplyChroma(std::uint8_t y, ChromaOffsets offsets) {
    return PackARGB(std::uint8_t(ClampToByte(y + offsets.red)),
                    std::uint8_t(ClampToByte(y + offsets.green)),
                    std::uint8_t(ClampToByte(y + offsets.blue)), 255);
}

// One opaque pixel.
inline TPixel YCbCrToRGB(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
    return ApplyChroma(y, ChromaOffsetsOf(cb, cr));
}
