// The two screen decoders shared by the Commodore 64 readers. A C64 picture is the machine's
// video memory: an 8000-byte bitmap of 40 x 25 character cells of 8 x 8 pixels (the byte of
// pixel row y in cell column c lies at (y div 8) x 320 + c x 8 + y mod 8), a 1000-byte screen
// matrix with two colours per cell, and for multicolour pictures a 1000-byte colour memory and
// one background colour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/qbitmap.h"

constexpr int kC64Width = 320;
constexpr int kC64Height = 200;
constexpr std::size_t kC64BitmapBytes = 8000;
constexpr std::size_t kC64CellBytes = 1000;  // screen matrix and colour memory

struct C64HiresBlock {
    std::array<std::uint8_t, kC64BitmapBytes> bitmap{};
    std::array<std::uint8_t, kC64CellBytes> screen{};
};

struct C64MulticolourBlock {
    std::uint8_t background = 0;
    std::array<std::uint8_t, kC64BitmapBytes> bitmap{};
    std::array<std::uint8_t, kC64CellBytes> screen{};
    std::array<std::uint8_t, kC64CellBytes> colour{};
};

// Where the four blocks of a multicolour picture lie in a file (or unpacked) image.
struct C64MulticolourOffsets {
    std::size_t bitmap, screen, colour, background;
};

// Fills `destination` from bytes[at...]; bytes beyond the end of the image read as 0, so a
// file cut short still decodes.
void CopyC64Block(std::span<const std::uint8_t> bytes, std::size_t at,
                  std::span<std::uint8_t> destination);

// A screen offset for files that hold no screen matrix.
constexpr std::size_t kC64NoScreen = ~std::size_t(0);

// The hires block at the given offsets; without a screen every cell is 01, so set bits are
// black and clear bits white.
C64HiresBlock GatherC64Hires(std::span<const std::uint8_t> bytes, std::size_t bitmap,
                             std::size_t screen);
C64MulticolourBlock GatherC64Multicolour(std::span<const std::uint8_t> bytes,
                                         const C64MulticolourOffsets& offsets);

// 320 x 200: a set bitmap bit takes the cell's screen high nibble, a clear bit its low nibble.
// `inverted` complements red, green and blue of every pixel (alpha stays 255).
void DecodeC64Hires(const C64HiresBlock& block, TQBitmap& image, bool inverted = false);

// 320 x 200 from bit pairs, highest pair first: 0 the background, 1 the screen high nibble,
// 2 the screen low nibble, 3 the colour memory. Without interlace both pixels of a pair take
// the primary colour; with it the left one takes the primary and the right one the secondary
// colour, so two alternating frames show side by side.
void DecodeC64Multicolour(const C64MulticolourBlock& primary, const C64MulticolourBlock& secondary,
                          bool interlaced, TQBitmap& image);
inline void DecodeC64Multicolour(const C64MulticolourBlock& block, TQBitmap& image) {
    DecodeC64Multicolour(block, block, false, image);
}
