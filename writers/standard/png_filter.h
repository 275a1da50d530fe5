// The row filters of PNG: each row is stored as the difference between its bytes and a
// prediction from the bytes to its left, above, or both, with a leading byte naming the
// filter. Pictures of 8 bits a sample pick, row by row, the filter whose differences are
// smallest in sum (small differences compress best); palette pictures and gray below 8 bits
// are stored unfiltered, where prediction rarely pays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PngRowFilter {
  public:
    // `rowBytes` bytes a row, `pixelBytes` per pixel (1 below 8 bits a sample).
    PngRowFilter(std::size_t rowBytes, int pixelBytes, bool adaptive);

    // Writes the filter byte and the filtered row, 1 + rowBytes bytes, to `out`. `above` is the
    // previous row unfiltered, or nullptr for the first row of the picture.
    void Filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out);

  private:
    std::size_t rowBytes_;
    std::size_t pixelBytes_;
    bool adaptive_;
    std::vector<std::uint8_t> zeros_;  // the row above the first
    std::vector<std::uint8_t> candidates_[2];
};
