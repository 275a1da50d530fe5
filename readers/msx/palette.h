// MSX colours. The MSX2 video chip keeps a palette of sixteen entries of two bytes each: the
// first byte 0RRR0BBB, the second 00000GGG, every level three bits. Screen files carry the
// palette where the machine keeps it in video memory; without one the machine's start-up
// colours apply.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/pixel.h"

using MsxPalette = std::array<TPixel, 16>;

constexpr std::size_t kMsxPaletteBytes = 32;

// A three-bit level spread over 0..255: 0, 36, 73, 109, 146, 182, 219, 255.
constexpr std::uint8_t MsxLevel(unsigned level) {
    level &= 7u;
    return std::uint8_t(level << 5 | level << 2 | level >> 1);
}

// One palette entry from its two bytes; bits outside the three-bit fields are ignored.
constexpr TPixel MsxPaletteEntry(std::uint8_t redBlue, std::uint8_t green) {
    return PackARGB(MsxLevel(redBlue >> 4), MsxLevel(green), MsxLevel(redBlue), 255);
}

// The colours an MSX starts with, for pictures that carry no palette.
inline constexpr MsxPalette kMsxDefaultPalette = {
    PackARGB(0x00, 0x00, 0x00, 255), PackARGB(0x00, 0x00, 0x00, 255),
    PackARGB(0x3E, 0xB8, 0x49, 255), PackARGB(0x74, 0xD0, 0x7D, 255),
    PackARGB(0x59, 0x55, 0xE0, 255), PackARGB(0x80, 0x76, 0xF1, 255),
    PackARGB(0xB9, 0x5E, 0x51, 255), PackARGB(0x65, 0xDB, 0xEF, 255),
    PackARGB(0xDB, 0x65, 0x59, 255), PackARGB(0xFF, 0x89, 0x7D, 255),
    PackARGB(0xCC, 0xC3, 0x5E, 255), PackARGB(0xDE, 0xD0, 0x87, 255),
    PackARGB(0x3A, 0xA2, 0x41, 255), PackARGB(0xB7, 0x66, 0xB5, 255),
    PackARGB(0xCC, 0xCC, 0xCC, 255), PackARGB(0xFF, 0xFF, 0xFF, 255),
};

// The colours of SCREEN 2 pictures, which have no palette of their own.
inline constexpr MsxPalette kMsxScreen2Palette = {
    PackARGB(0x00, 0x08, 0x00, 255), PackARGB(0x00, 0x04, 0x00, 255),
    PackARGB(0x3A, 0xBB, 0x43, 255), PackARGB(0x70, 0xD3, 0x77, 255),
    PackARGB(0x54, 0x59, 0xD7, 255), PackARGB(0x7B, 0x7B, 0xE8, 255),
    PackARGB(0xB3, 0x63, 0x4B, 255), PackARGB(0x61, 0xDF, 0xE7, 255),
    PackARGB(0xD4, 0x6A, 0x53, 255), PackARGB(0xF8, 0x8E, 0x77, 255),
    PackARGB(0xC7, 0xC7, 0x59, 255), PackARGB(0xD9, 0xD4, 0x81, 255),
    PackARGB(0x36, 0xA5, 0x3B, 255), PackARGB(0xB0, 0x6B, 0xAE, 255),
    PackARGB(0xC7, 0xD0, 0xC5, 255), PackARGB(0xFA, 0xFF, 0xF8, 255),
};

// The sixteen entries stored at bytes[at...]; bytes past the end read as 0 (black).
MsxPalette ReadMsxPalette(std::span<const std::uint8_t> bytes, std::size_t at);

// The palette a screen file keeps at `at`, or the start-up colours when the file ends before
// that point (a save of the bitmap alone).
MsxPalette ScreenPaletteOrDefault(std::span<const std::uint8_t> bytes, std::size_t at);
