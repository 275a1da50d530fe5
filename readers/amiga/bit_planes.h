// Bit planes to pixels. An Amiga picture row stores each plane as its own run of bytes, most
// significant bit leftmost; pixel x takes bit x of plane p as bit p of its value. Plane rows
// are word-aligned: every plane row holds whole 16-bit words.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "readers/common/pixel_rows.h"

// Bytes in one plane row of a picture `width` pixels wide.
constexpr std::int64_t PlaneRowBytes(std::int64_t width) {
    return (width + 15) / 16 * 2;
}

// `width` pixels from 0 to 8 planes: each value is an index into the palette. `planeRows[p]`
// points at the row of plane p, at least ceiling(width / 8) bytes.
void CombineIndexedRow(const std::uint8_t* const* planeRows, int planes, const Palette256& palette,
                       TPixel* row, int width);

// `width` pixels from 9 to 32 planes: planes 0-7 give red, 8-15 green and 16-23 blue, alpha
// 255; channels without planes are 0 and planes past 23 are not used.
void CombineTrueColourRow(const std::uint8_t* const* planeRows, int planes, TPixel* row, int width);

// Where the rows of each plane start, over data that may end early. A plane row the data
// holds whole is used in place; one the data cuts short is copied with zeros after what it
// holds, and one past the end reads as zeros.
class PlaneRowSource {
  public:
    PlaneRowSource(std::span<const std::uint8_t> data, int planes, std::int64_t rowBytes);

    // The row of plane p that starts at `at` in the data.
    const std::uint8_t* Row(int p, std::int64_t at);

  private:
    std::span<const std::uint8_t> data_;
    std::int64_t rowBytes_;
    std::vector<std::uint8_t> spare_;
};
