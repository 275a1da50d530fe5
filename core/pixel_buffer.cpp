#include "core/pixel_buffer.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace {
std::atomic<std::int64_t> maxRasterPixels{std::int64_t(1) << 28};
// Rasters made by operations (scalers, canvas growth) may exceed the reader limit a little,
// but never this much: beyond it an allocation is refused outright.
constexpr std::int64_t kHardPixelLimit = std::int64_t(1) << 30;
}  // namespace

std::int64_t MaxRasterPixels() {
    return maxRasterPixels.load(std::memory_order_relaxed);
}
void SetMaxRasterPixels(std::int64_t pixels) {
    maxRasterPixels.store(pixels, std::memory_order_relaxed);
}

bool RasterFits(std::int64_t width, std::int64_t height) {
    if (width < 0 || height < 0) return false;
    if (width == 0 || height == 0) return true;
    if (width > MaxRasterPixels() || height > MaxRasterPixels()) return false;
    return width * height <= MaxRasterPixels();
}

namespace {

// Blocks from here on are mapped directly and asked to use huge pages: a fresh 48 MB picture
// would otherwise fault in 12 000 small pages one at a time, which makes a plain copy into it
// several times slower than memory bandwidth.
constexpr std::size_t kMappedBlockBytes = std::size_t(4) << 20;

TPixel* AllocateZeroed(std::size_t bytes) {
#ifndef _WIN32
    if (bytes >= kMappedBlockBytes) {
        void* block =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
        madvise(block, bytes, MADV_HUGEPAGE);
#endif
        return static_cast<TPixel*>(block);
    }
#endif
    return static_cast<TPixel*>(std::calloc(bytes, 1));
}

}  // namespace

void PixelBlockRelease::operator()(TPixel* p) const noexcept {
#ifndef _WIN32
    if (bytes >= kMappedBlockBytes) {
        munmap(p, bytes);
        return;
    }
#endif
    std::free(p);
}

PixelBuffer::PixelBuffer(int width, int height) {
    if (width < 0 || height < 0) throw std::bad_alloc();
    const std::int64_t count = std::int64_t(width) * std::int64_t(height);
    if (count > kHardPixelLimit) throw std::bad_alloc();
    if (count > 0) {
        // Fresh pages come zeroed from the system: decoders that write every pixel do not pay
        // for clearing the buffer first.
        const std::size_t bytes = std::size_t(count) * sizeof(TPixel);
        TPixel* block = AllocateZeroed(bytes);
        if (!block) throw std::bad_alloc();
        pixels_ = std::unique_ptr<TPixel[], PixelBlockRelease>(block, PixelBlockRelease{bytes});
    }
    width_ = width;
    height_ = height;
}
