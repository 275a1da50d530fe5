/*
 * Resizes a raster by copying the overlapping pixels into a new zeroed buffer, and fills it with
 * one value.
 */
#include "core/qbitmap.h"

#include <algorithm>
#include <cstring>

void TQBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height()) return;
    PixelBuffer resized(width, height);
    const int keepWidth = std::min(width, Width());
    const int keepHeight = std::min(height, Height());
    // A zero kept width skips copying; for example, resizing 4x3 to 2x5 copies two pixels from
    // each of three rows.
    if (keepWidth > 0) {
        for (int y = 0; y < keepHeight; ++y)
            std::memcpy(resized.ScanLine(y), pixels_.ScanLine(y), keepWidth * sizeof(TPixel));
    }
    pixels_ = std::move(resized);
}

void TQBitmap::Fill(TPixel value) {
    std::fill_n(Bits(), PixelCount(), value);
}
