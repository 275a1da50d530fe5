// TQBitmap: the one in-memory raster that every reader fills, every writer reads and every
// operation transforms. Pixels are kept in one contiguous row-major buffer; all accessors take
// (X, Y) with X to the right and Y downward, both from 0.
#pragma once

#include <cstdint>
#include <utility>

#include "core/pixel.h"
#include "core/pixel_buffer.h"

class TQBitmap {
  public:
    // Flags: reads clamp coordinates to the raster; writes outside the raster are ignored.
    static constexpr std::uint8_t ClampReads = 1;
    static constexpr std::uint8_t ClipWrites = 2;

    // A new raster is 1 x 1 with its pixel 0 and no flags.
    TQBitmap() : pixels_(1, 1) {}
    TQBitmap(int width, int height) : pixels_(width, height) {}
    // A raster over pixels handed over from elsewhere (a display bitmap), without copying.
    explicit TQBitmap(PixelBuffer pixels) : pixels_(std::move(pixels)) {}

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    std::uint8_t Flags() const { return flags_; }
    void SetFlags(std::uint8_t flags) { flags_ = flags; }

    // Resizes, keeping every pixel inside both the old and the new size; new pixels are 0.
    // Throws std::bad_alloc when the size cannot be allocated.
    void SetSize(int width, int height);

    bool Contains(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(Width()) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(Height());
    }

    // With ClampReads the coordinates are clamped first; otherwise a read outside the raster
    // returns 0 rather than touching memory that is not ours.
    TPixel GetPixel(int x, int y) const {
        if (flags_ & ClampReads) return GetPixelClamped(x, y);
        return Contains(x, y) ? pixels_.ScanLine(y)[x] : 0;
    }
    TPixel GetPixelClamped(int x, int y) const {
        if (Width() == 0 || Height() == 0) return 0;
        return pixels_.ScanLine(ClampIndex(y, Height()))[ClampIndex(x, Width())];
    }

    // Writes outside the raster are ignored by every setter: the checked and the fast ones
    // differ only in name, kept so that callers state what they expect.
    void SetPixel(int x, int y, TPixel value) { SetPixelClipped(x, y, value); }
    void SetPixelClipped(int x, int y, TPixel value) {
        if (Contains(x, y)) pixels_.ScanLine(y)[x] = value;
    }
    void SetPixelFast(int x, int y, TPixel value) { SetPixelClipped(x, y, value); }
    void SetRGBA(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        SetPixelFast(x, y, PackARGB(r, g, b, a));
    }

    // Row access for inner loops; rows are Width() pixels long and lie one after another.
    TPixel* ScanLine(int y) { return pixels_.ScanLine(y); }
    const TPixel* ScanLine(int y) const { return pixels_.ScanLine(y); }
    TPixel* Bits() { return pixels_.Bits(); }
    const TPixel* Bits() const { return pixels_.Bits(); }
    std::size_t PixelCount() const { return pixels_.PixelCount(); }

    // Sets every pixel to one value.
    void Fill(TPixel value);

    // Hands the pixels over without copying them; the raster is left 0 x 0.
    PixelBuffer TakePixels() { return std::exchange(pixels_, PixelBuffer()); }

  private:
    static int ClampIndex(int v, int size) { return v < 0 ? 0 : (v >= size ? size - 1 : v); }

    PixelBuffer pixels_;
    std::uint8_t flags_ = 0;
};
