// Zero-filled, contiguous, row-major storage of 32-bit pixels, shared by the raster and the
// display bitmap so that converting between them is one block copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/pixel.h"

// The largest raster any reader may create: 2^28 pixels (1 GiB). Hostile headers asking for
// more get a "can't be opened" result instead of an out-of-memory crash. Fuzz targets lower it.
std::int64_t MaxRasterPixels();
void SetMaxRasterPixels(std::int64_t pixels);

// True when a width x height raster is non-negative and within MaxRasterPixels().
bool RasterFits(std::int64_t width, std::int64_t height);

// Frees a pixel block with the allocator that made it (large blocks are mapped pages).
struct PixelBlockRelease {
    std::size_t bytes = 0;
    void operator()(TPixel* p) const noexcept;
};

class PixelBuffer {
  public:
    PixelBuffer() = default;
    // Allocates width x height zeroed pixels; throws std::bad_alloc when that is impossible.
    PixelBuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t PixelCount() const { return std::size_t(width_) * std::size_t(height_); }
    TPixel* Bits() { return pixels_.get(); }
    const TPixel* Bits() const { return pixels_.get(); }
    TPixel* ScanLine(int y) { return pixels_.get() + std::size_t(y) * std::size_t(width_); }
    const TPixel* ScanLine(int y) const {
        return pixels_.get() + std::size_t(y) * std::size_t(width_);
    }

  private:
    std::unique_ptr<TPixel[], PixelBlockRelease> pixels_;
    int width_ = 0;
    int height_ = 0;
};
