// The colours of the Atari ST family. A palette word (big-endian) holds red in bits 8-11,
// green in bits 4-7 and blue in bits 0-3. The ST itself uses three bits a channel; the STE
// adds a fourth, stored as the channel's lowest bit in bit 3 of its nibble so that ST programs
// that leave bit 3 clear still get the colours they meant. Formats differ in how they widen a
// level to 8 bits, hence four conversions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/pixel.h"

enum class StLevel : std::uint8_t {
    kRounded,  // 3 bits, level x 36.25 rounded: 0, 36, 72, 109, 145, 181, 218, 254
    kPlain,    // 3 bits, level x 36: 0 .. 252
    kSteX16,   // 4 STE bits, level x 16: 0 .. 240
    kSteX17,   // 4 STE bits, level x 17: 0 .. 255
};

// Up to 16 colours; pictures of fewer planes use the first 2 or 4.
using StPalette = std::array<TPixel, 16>;

// The 8-bit value of one channel nibble.
constexpr std::uint8_t StChannel(unsigned nibble, StLevel level) {
    constexpr std::uint8_t kRoundedLevels[8] = {0, 36, 72, 109, 145, 181, 218, 254};
    const unsigned st = nibble & 7;
    const unsigned ste = st << 1 | (nibble >> 3 & 1);
    switch (level) {
        case StLevel::kRounded:
            return kRoundedLevels[st];
        case StLevel::kPlain:
            return std::uint8_t(st * 36);
        case StLevel::kSteX16:
            return std::uint8_t(ste * 16);
        case StLevel::kSteX17:
            return std::uint8_t(ste * 17);
    }
    return 0;
}

// The opaque colour of one palette word.
constexpr TPixel StColour(std::uint16_t word, StLevel level) {
    return PackARGB(StChannel(word >> 8 & 15, level), StChannel(word >> 4 & 15, level),
                    StChannel(word & 15, level), 255);
}

// `count` palette words from `at` (words past the end of the file read as 0, black); the
// entries after them stay 0.
StPalette ReadStPalette(std::span<const std::uint8_t> bytes, std::size_t at, int count,
                        StLevel level);
