// Rows of packed pixel values, the shape in which most Atari 8-bit pictures keep their screen:
// 1, 2 or 4 bits a value, the leftmost pixel in the highest bits, each value a colour register
// or a grey level shown one, two or four raster pixels wide. Bytes past the end of the file
// read as 0, so a short file decodes what it holds and never reads outside its buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/qbitmap.h"
#include "core/qfile.h"

using AtariBytes = std::span<const std::uint8_t>;

// The colour of each value a picture can hold.
using AtariValueColours = std::array<TPixel, 16>;

// Where the rows of a picture lie and how their values are packed.
struct AtariValueRows {
    int width, height;   // of the raster
    std::size_t data;    // offset of the first row
    int bitsPerValue;    // 1, 2 or 4
    int pixelsPerValue;  // 1, 2 or 4 raster pixels side by side, at most 8 for a byte
    int ValuesPerRow() const { return width / pixelsPerValue; }
    std::size_t RowBytes() const { return std::size_t(ValuesPerRow() * bitsPerValue / 8); }
};

// The raster pixels that each of the 256 byte values stands for under one packing and one set
// of colours, worked out once so that rows are drawn by copying.
class AtariByteExpansion {
  public:
    // At most 8 pixels a byte: bits per value x pixels per value <= 8.
    AtariByteExpansion(int bitsPerValue, int pixelsPerValue, const AtariValueColours& colours);

    int PixelsPerByte() const { return pixelsPerByte_; }
    const TPixel* Of(std::uint8_t byte) const { return &pixels_[std::size_t(byte) * 8]; }

    // Draws `rowBytes` bytes from `at` into `row`.
    void PutRow(AtariBytes bytes, std::size_t at, std::size_t rowBytes, TPixel* row) const;

  private:
    int pixelsPerByte_;
    std::array<TPixel, 256 * 8> pixels_;  // eight places per byte, whatever the packing
};

// Sizes the raster and draws every row.
void DecodeAtariValueRows(const AtariValueRows& rows, AtariBytes bytes,
                          const AtariValueColours& colours, TQBitmap& image);

// True when the file's size lies between the two sizes, both included.
inline bool AtariSizeAccepted(const TQFile& file, std::size_t minSize, std::size_t maxSize) {
    const std::int64_t size = file.Size();
    return size >= 0 && std::uint64_t(size) >= minSize && std::uint64_t(size) <= maxSize;
}

// Colours of the form "value x step" in grey, e.g. step 64 for 2-bit grey levels.
AtariValueColours AtariGreySteps(int step);
