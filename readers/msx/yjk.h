// YJK colour, the mode of SCREEN 12 and SCREEN 10. Four bytes in a row hold four pixels: each
// byte gives its own pixel's luminance Y, and the low three bits of the four bytes together
// give the colour differences the four share: K from bytes 0 (low) and 1 (high), J from bytes
// 2 and 3, each a signed six-bit value. A pixel is red Y + J, green Y + K and blue
// 5/4 Y - J/2 - K/4 rounded to nearest (ties to even), each clamped to 0..31 and times 8.
#pragma once

#include <cstdint>

#include "core/pixel.h"
#include "readers/msx/palette.h"

// SCREEN 12: `groups` groups of four bytes, luminance in bits 3-7 of each byte.
void DecodeYjkRow(const std::uint8_t* source, TPixel* row, int groups);

// SCREEN 10: a byte with bit 3 set is the palette entry of its bits 4-7; any other is a YJK
// pixel whose luminance is bits 4-7 doubled.
void DecodeYjkPaletteRow(const std::uint8_t* source, const MsxPalette& palette, TPixel* row,
                         int groups);
