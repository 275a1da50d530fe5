#include "ops/geometry/doubling.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/pixel_buffer.h"

namespace {

// Doubling a picture near the raster limit would ask for a raster past it, or a width past
// the range of int: refused before anything is allocated.
TQBitmap DoubledRaster(const TQBitmap& source, int across, int down) {
    const std::int64_t width = std::int64_t(source.Width()) * across;
    const std::int64_t height = std::int64_t(source.Height()) * down;
    if (!RasterFits(width, height)) throw PictureTooLarge();
    TQBitmap doubled(static_cast<int>(width), static_cast<int>(height));
    doubled.SetFlags(source.Flags());
    return doubled;
}

// The row followed by its mirror image.
void MirrorRow(const TPixel* row, int width, TPixel* out) {
    std::copy(row, row + width, out);
    std::reverse_copy(row, row + width, out + width);
}

}  // namespace

void Mirror(TQBitmap& bitmap) {
    TQBitmap mirrored = DoubledRaster(bitmap, 2, 1);
    for (int y = 0; y < bitmap.Height(); ++y)
        MirrorRow(bitmap.ScanLine(y), bitmap.Width(), mirrored.ScanLine(y));
    bitmap = std::move(mirrored);
}

void Kaleidoscope(TQBitmap& bitmap) {
    TQBitmap mirrored = DoubledRaster(bitmap, 2, 2);
    const int height = bitmap.Height(), doubledWidth = mirrored.Width();
    for (int y = 0; y < height; ++y) {
        TPixel* top = mirrored.ScanLine(y);
        MirrorRow(bitmap.ScanLine(y), bitmap.Width(), top);
        std::copy(top, top + doubledWidth, mirrored.ScanLine(2 * height - 1 - y));
    }
    bitmap = std::move(mirrored);
}
