// Lines of palette indices of two or four bits, packed into bytes with the leftmost pixel in
// the high bits: the bitmap screens 5, 6 and 7 and the pictures cut from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/qbitmap.h"
#include "readers/msx/palette.h"

// Where the lines lie in the file.
struct MsxLineLayout {
    std::size_t start;   // offset of line 0
    std::size_t stride;  // bytes from one line to the next
    int width;           // pixels per line
    int lines;
    int bitsPerPixel;  // 2 or 4
};

// Where the lines land in the raster: line r on row firstRow + r x rowStep, and again on the
// `copies` - 1 rows below it.
struct MsxLineRows {
    int firstRow = 0;
    int rowStep = 1;
    int copies = 1;
};

// Draws every line of `layout` through the palette. Bytes past the end of the file read as
// 0; rows outside the raster are left out.
void DrawMsxLines(std::span<const std::uint8_t> bytes, const MsxLineLayout& layout,
                  const MsxPalette& palette, const MsxLineRows& rows, TQBitmap& image);
