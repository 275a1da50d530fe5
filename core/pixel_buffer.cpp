#include "core/pixel_buffer.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::int64_t> maxRasterPixels{std::int64_t(1) << 28};
// Rasters made by operations (scalers, canvas growth) may exceed the reader limit a little,
// but never this much: beyond it an allocation is refused outright.
constexpr std::int64_t kHardPixelLimit = std::int64_t(1) << 30;
}  // namespace

std::int64_t MaxRasterPixels() { return maxRasterPixels.load(std::memory_order_relaxed); }
void SetMaxRasterPixels(std::int64_t pixels) {
    maxRasterPixels.store(pixels, std::memory_order_relaxed);
}

bool RasterFits(std::int64_t width, std::int64_t height) {
    if (width < 0 || height < 0) return false;
    if (width == 0 || height == 0) return true;
    if (width > MaxRasterPixels() || height > MaxRasterPixels()) return false;
    return width * height <= MaxRasterPixels();
}

void PixelBuffer::FreeDeleter::operator()(TPixel* p) const noexcept { std::free(p); }

PixelBuffer::PixelBuffer(int width, int height) {
    if (width < 0 || height < 0) throw std::bad_alloc();
    const std::int64_t count = std::int64_t(width) * std::int64_t(height);
    if (count > kHardPixelLimit) throw std::bad_alloc();
    if (count > 0) {
        // calloc lets the system hand out zero pages lazily: decoders that write every pixel
        // do not pay for clearing the buffer first.
        pixels_.reset(static_cast<TPixel*>(std::calloc(std::size_t(count), sizeof(TPixel))));
        if (!pixels_) throw std::bad_alloc();
    }
    width_ = width;
    height_ = height;
}
