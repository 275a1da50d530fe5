// A read-only, row-major view of 32-bit pixels: a TQBitmap or a TBitmap32 converts to one, so
// encoders and the quantizer take either without a copy.
#pragma once

#include <cstddef>

#include "core/bitmap32.h"
#include "core/qbitmap.h"

struct PixelView {
    const TPixel* pixels = nullptr;
    int width = 0;
    int height = 0;

    PixelView() = default;
    PixelView(const TPixel* bits, int pictureWidth, int pictureHeight)
        : pixels(bits), width(pictureWidth), height(pictureHeight) {}
    PixelView(const TQBitmap& bitmap)  // NOLINT: converting on purpose
        : PixelView(bitmap.Bits(), bitmap.Width(), bitmap.Height()) {}
    PixelView(const TBitmap32& bitmap)  // NOLINT: converting on purpose
        : PixelView(bitmap.Bits(), bitmap.Width(), bitmap.Height()) {}

    int Width() const { return width; }
    int Height() const { return height; }
    const TPixel* Bits() const { return pixels; }
    std::size_t PixelCount() const { return std::size_t(width) * std::size_t(height); }
    const TPixel* Row(int y) const { return pixels + std::size_t(y) * std::size_t(width); }
    const TPixel* ScanLine(int y) const { return Row(y); }
};
