// "SXG" pictures of the extended-palette ZX clones: a 16-byte header (7F "SXG",
// the pixel format at 7, width and height at 8 and 10, and the offsets of the palette and of
// the pixels at 12 and 14, each counted from its own field's end), a palette of 16-bit colour
// words, then 4- or 8-bit palette indices.
#pragma once

#include <cstdint>

#include "readers/reader.h"

// A colour word: with bit 15 set, three 5-bit fields scaled to 8 bits (red in bits 10-14,
// green 5-9, blue 0-4); otherwise each field is a level of the clones' own colour ramp.
TPixel SxgColour(std::uint16_t word);

ReadResult ReadSxg(const std::string& fileName, TQFile& file, TQBitmap& image);
