// The two ways Atari ST screens keep their bitplanes.
//  - Interleaved (the screen memory itself): a row is a run of groups of 16 pixels, each group
//    one big-endian word per plane, plane 0 first; pixel i of a group takes bit 15 - i.
//  - Line planes (the unpacked rows of packed Degas pictures): a row holds one whole line per
//    plane, plane 0 first; bit 7 of a byte is the leftmost of its eight pixels.
// In both the colour index is plane 0 + 2 x plane 1 + 4 x plane 2 + 8 x plane 3. With one plane
// both are plain rows of bits, most significant bit leftmost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/qbitmap.h"
#include "readers/atari_st/palette.h"

using StBytes = std::span<const std::uint8_t>;

// Where the interleaved rows of a picture lie.
struct StInterleavedRows {
    int width, height;    // width a multiple of 16
    int planes;           // 1, 2 or 4
    std::size_t data;     // offset of the first row
    std::size_t rowSkip;  // bytes skipped after each row
    std::size_t RowBytes() const { return std::size_t(width / 8 * planes); }
    std::size_t Pitch() const { return RowBytes() + rowSkip; }
};

// Colour indices of `pixels` pixels (a multiple of 16) of interleaved planes from `row`.
void InterleavedIndices(const std::uint8_t* row, int pixels, int planes, std::uint8_t* indices);

// The padded.size() bytes of a row from `at`: in place when the file holds all of them, else
// copied into `padded` with zeros after what the file still holds.
const std::uint8_t* StRowBytes(StBytes bytes, std::size_t at, std::span<std::uint8_t> padded);

// Sizes the raster and draws every row in the palette's colours. Rows the file no longer holds
// (wholly or in part) draw as index 0.
void DrawStInterleaved(StBytes bytes, const StInterleavedRows& rows, const StPalette& palette,
                       TQBitmap& image);

// Sizes the raster and draws rows of line planes, all held by `screen`: `planes` lines of
// width / 8 bytes a row.
void DrawStLinePlanes(StBytes screen, int width, int height, int planes, const StPalette& palette,
                      TQBitmap& image);
