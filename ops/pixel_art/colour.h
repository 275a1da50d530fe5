// Colour helpers of the pixel-art scalers: the similarity test on luma and colour differences,
// the rounded means that make new colours, and the vote of the SaI scalers.
//
// Pixels copied from the source keep their alpha; every colour made by a mix here is opaque.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

#include "core/pixel.h"

// Luma Y and the colour differences Cr and Cb of a pixel, each 0..255, packed in 10-bit lanes:
// Y in bits 20-29, Cr in 10-19, Cb in 0-9. Alpha plays no part.
//
// Each numerator is a whole number between 0 and 255 times its divisor for every colour, so
// integer division gives exactly the truncated real quotient and no clamping is needed.
constexpr std::uint32_t LumaChromaKey(TPixel p) {
    const int r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
    const int y = (299 * r + 587 * g + 114 * b) / 1000;
    const int cr = (500000 * r - 418688 * g - 81312 * b + 127500000) / 1000000;
    const int cb = (-168736 * r - 331264 * g + 500000 * b + 127500000) / 1000000;
    return (std::uint32_t(y) << 20) | (std::uint32_t(cr) << 10) | std::uint32_t(cb);
}

// Two keys are similar when luma differs by at most 48, Cr by at most 7 and Cb by at most 6.
// All three lanes are tested at once: each lane of a + 256 - b lies in 1..511, so no lane
// borrows from the next. Adding 255 - limit sets the lane's bit 9 exactly when the difference
// is above +limit; adding 256 + limit leaves bit 9 clear exactly when it is below -limit.
constexpr bool KeysSimilar(std::uint32_t a, std::uint32_t b) {
    constexpr auto lanes = [](std::uint32_t y, std::uint32_t cr, std::uint32_t cb) {
        return (y << 20) | (cr << 10) | cb;
    };
    constexpr std::uint32_t kBias = lanes(256, 256, 256);
    constexpr std::uint32_t kAbove = lanes(255 - 48, 255 - 7, 255 - 6);
    constexpr std::uint32_t kBelow = lanes(256 + 48, 256 + 7, 256 + 6);
    constexpr std::uint32_t kBit9 = lanes(512, 512, 512);
    const std::uint32_t difference = a + kBias - b;
    return (((difference + kAbove) | ~(difference + kBelow)) & kBit9) == 0;
}

constexpr bool IsSimilar(TPixel p, TPixel q) {
    return KeysSimilar(LumaChromaKey(p), LumaChromaKey(q));
}

// A colour together with its key, so that a pixel compared many times is converted once.
// It reads as its colour wherever a pixel is expected.
struct Sample {
    TPixel colour = 0;
    std::uint32_t key = 0;
    constexpr operator TPixel() const { return colour; }
};

constexpr Sample Keyed(TPixel colour) {
    return Sample{colour, LumaChromaKey(colour)};
}

constexpr bool Similar(const Sample& p, const Sample& q) {
    return KeysSimilar(p.key, q.key);
}

// sum / Total rounded to the nearest whole number, halves to the even neighbour.
// Written without branches, as the mixes run in the scalers' inner loops: with an even Total,
// adding Total / 2 - 1 rounds a half down and the odd quotient's extra 1 rounds it up; an odd
// Total has no halves.
template <unsigned Total>
constexpr unsigned RoundHalfEven(unsigned sum) {
    if constexpr (Total % 2 == 1)
        return (sum + Total / 2) / Total;
    else
        return (sum + Total / 2 - 1 + ((sum / Total) & 1)) / Total;
}

// The colour channels of a pixel in 16-bit lanes (red in bits 32-47, green in 16-31, blue in
// 0-15), so that weighted sums of all three are one multiply-add per pixel.
constexpr std::uint64_t SpreadChannels(TPixel p) {
    return (std::uint64_t(p & 0xFF0000u) << 16) | (std::uint64_t(p & 0xFF00u) << 8) |
           std::uint64_t(p & 0xFFu);
}

// Per channel red, green and blue the weighted mean of the pixels, rounded half to even;
// alpha 255. MixWeighted<5, 3>(p, q) is (5 p + 3 q) / 8.
template <unsigned... Weights, typename... Pixels>
constexpr TPixel MixWeighted(const Pixels&... pixels) {
    static_assert(sizeof...(Weights) == sizeof...(Pixels), "one weight per pixel");
    static_assert((std::convertible_to<Pixels, TPixel> && ...), "pixels only");
    constexpr unsigned total = (Weights + ...);
    static_assert(total >= 2, "a mean of at least two parts");
    if constexpr ((total & (total - 1)) == 0) {
        // A power-of-two total: all three lanes rounded at once as RoundHalfEven does, the
        // lanes being wide enough (at most 16 * 255 + 8) never to carry into each other.
        constexpr int shift = std::countr_zero(total);
        constexpr std::uint64_t kLaneOnes = 0x0001'0001'0001u, kLaneBytes = 0x00FF'00FF'00FFu;
        const std::uint64_t sum = ((Weights * SpreadChannels(TPixel(pixels))) + ...);
        const std::uint64_t oddQuotient = (sum >> shift) & kLaneOnes;
        const std::uint64_t mean =
            ((sum + (total / 2 - 1) * kLaneOnes + oddQuotient) >> shift) & kLaneBytes;
        return 0xFF000000u | TPixel((mean >> 16) & 0xFF0000u) | TPixel((mean >> 8) & 0xFF00u) |
               TPixel(mean & 0xFFu);
    } else {
        const unsigned red = ((Weights * unsigned(RedOf(TPixel(pixels)))) + ...);
        const unsigned green = ((Weights * unsigned(GreenOf(TPixel(pixels)))) + ...);
        const unsigned blue = ((Weights * unsigned(BlueOf(TPixel(pixels)))) + ...);
        return PackARGB(std::uint8_t(RoundHalfEven<total>(red)),
                        std::uint8_t(RoundHalfEven<total>(green)),
                        std::uint8_t(RoundHalfEven<total>(blue)), 255);
    }
}

constexpr TPixel Mix2(TPixel p, TPixel q) {
    return MixWeighted<1, 1>(p, q);
}
constexpr TPixel Mix3(TPixel p, TPixel q, TPixel r) {
    return MixWeighted<1, 1, 1>(p, q, r);
}
constexpr TPixel Mix4(TPixel p, TPixel q, TPixel r, TPixel s) {
    return MixWeighted<1, 1, 1, 1>(p, q, r, s);
}

// The SaI scalers' vote on whether c and d side with p or with q: -1 when both are similar to
// p, +1 when both are unlike p but similar to q, else 0.
constexpr int SaIVote(const Sample& p, const Sample& q, const Sample& c, const Sample& d) {
    const bool cLikeP = Similar(c, p), dLikeP = Similar(d, p);
    if (!cLikeP && !dLikeP && Similar(c, q) && Similar(d, q)) return 1;
    if (cLikeP && dLikeP) return -1;
    return 0;
}

// Pushes v away from e and back halfway: per channel (e + t) div 2 with t = 2v - e limited to
// 0..255; alpha 255.
constexpr TPixel Brighten2x(TPixel v, TPixel e) {
    const auto channel = [](int value, int centre) {
        return std::uint8_t((centre + ClampToByte(2 * value - centre)) / 2);
    };
    return PackARGB(channel(RedOf(v), RedOf(e)), channel(GreenOf(v), GreenOf(e)),
                    channel(BlueOf(v), BlueOf(e)), 255);
}

// The pixel at half brightness (each colour channel shifted right by one), alpha kept.
constexpr TPixel Half(TPixel p) {
    return (p & 0xFF000000u) | ((p >> 1) & 0x007F7F7Fu);
}
