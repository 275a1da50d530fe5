// Bit planes to pixel values. An Amiga picture row stores each plane as its own run of bytes,
// most significant bit leftmost; pixel x takes bit x of plane p as bit p of its value. Plane
// rows are word-aligned: every plane row holds whole 16-bit words.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Bytes in one plane row of a picture `width` pixels wide.
constexpr std::int64_t PlaneRowBytes(std::int64_t width) {
    return (width + 15) / 16 * 2;
}

// Combines up to 32 plane rows into pixel values, eight planes at a time: byte group g of
// pixel x holds bits 8g to 8g + 7 of its value, so that planes 0-7 give one byte per pixel,
// 8-15 the next and so on.
class PlaneCombiner {
  public:
    PlaneCombiner(int width, int planes);

    int Groups() const { return groups_; }

    // `planeRows[p]` points at PlaneRowBytes(width) bytes of plane p.
    void Combine(const std::uint8_t* const* planeRows);

    // The bytes of group g, one per pixel (at least `width` of them).
    const std::uint8_t* Group(int g) const { return values_.data() + std::size_t(g) * stride_; }

  private:
    int planes_, groups_;
    std::size_t rowBytes_, stride_;
    std::vector<std::uint8_t> values_;
};

// Where the rows of each plane start and how far apart they lie, over data that may end early.
// A plane row the data holds whole is used in place; one the data cuts short is copied with
// zeros after what it holds, and one past the end reads as zeros.
class PlaneRowSource {
  public:
    PlaneRowSource(std::span<const std::uint8_t> data, int planes, std::int64_t rowBytes);

    // Plane row p starts at `at` in the data.
    const std::uint8_t* Row(int p, std::int64_t at);

  private:
    std::span<const std::uint8_t> data_;
    std::int64_t rowBytes_;
    std::vector<std::uint8_t> spare_;
};
