/*
 * Rounds the byte count up to whole pixels and allocates them as one row; zero bytes give an empty
 * buffer.
 */
#include "readers/common/scratch_bytes.h"

#include <limits>
#include <new>

ScratchBytes::ScratchBytes(std::size_t size) : size_(size) {
    const std::size_t pixels = (size + sizeof(TPixel) - 1) / sizeof(TPixel);
    if (pixels > std::size_t(std::numeric_limits<int>::max())) throw std::bad_alloc();
    block_ = PixelBuffer(int(pixels), pixels > 0 ? 1 : 0);
}
