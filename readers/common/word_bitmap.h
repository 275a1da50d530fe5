// The word bitmap that "PIC" and "ICN" files share: the six bytes 50 49 43 DC 30 30, then a
// little-endian header (two words not used, width, height, a word not used, a 32-bit length
// of extra bytes to skip), then the rows. Each row holds whole 16-bit words (two bytes per
// sixteen pixels); within each byte bit 0 is the leftmost of its eight pixels; 0 is white and
// 1 black.
#pragma once

#include <cstdint>
#include <span>

#include "core/qbitmap.h"
#include "readers/read_result.h"

// True when the file starts with the word bitmap's six signature bytes.
bool HasWordBitmapSignature(std::span<const std::uint8_t> bytes);

// Decodes a whole word-bitmap file. A file without the signature, or with a width or height
// of 0, gives kReadCannotOpen; a width or height above kMaxHeaderDimension gives kReadTooBig.
// Rows the file no longer holds come out white.
ReadResult DecodeWordBitmap(std::span<const std::uint8_t> bytes, TQBitmap& image);
