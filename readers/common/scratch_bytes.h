// A zeroed byte buffer for unpacked picture data. It takes its memory from the pixel allocator,
// which hands out fresh zero pages (huge ones where it can) for large blocks: a 12 MB buffer
// then costs neither a clearing pass nor thousands of page faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/pixel_buffer.h"

class ScratchBytes {
  public:
    // Throws std::bad_alloc when the size cannot be had.
    explicit ScratchBytes(std::size_t size);

    std::span<std::uint8_t> Bytes() {
        return {reinterpret_cast<std::uint8_t*>(block_.Bits()), size_};
    }

  private:
    PixelBuffer block_;
    std::size_t size_;
};
