#include "core/bitmap32.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

void TBitmap32::Fill(TPixel value) {
    std::fill_n(Bits(), PixelCount(), value);
}

// Both sides are contiguous with a stride of one row, so a conversion is a single block copy.
TBitmap32 QBitmapToBitmap32(const TQBitmap& raster) {
    TBitmap32 bitmap(raster.Width(), raster.Height());
    if (bitmap.PixelCount() > 0)
        std::memcpy(bitmap.Bits(), raster.Bits(), bitmap.PixelCount() * sizeof(TPixel));
    return bitmap;
}

TBitmap32 QBitmapToBitmap32(TQBitmap&& raster) {
    return TBitmap32(raster.TakePixels());
}

TQBitmap Bitmap32ToQBitmap(const TBitmap32& bitmap) {
    TQBitmap raster(bitmap.Width(), bitmap.Height());
    if (raster.PixelCount() > 0)
        std::memcpy(raster.Bits(), bitmap.Bits(), raster.PixelCount() * sizeof(TPixel));
    return raster;
}

void CopyBitmap32ToQBitmap(const TBitmap32& bitmap, TQBitmap& raster) {
    // Not SetSize: that would first copy the old pixels we are about to overwrite.
    if (raster.Width() != bitmap.Width() || raster.Height() != bitmap.Height()) {
        const std::uint8_t flags = raster.Flags();
        raster = TQBitmap(bitmap.Width(), bitmap.Height());
        raster.SetFlags(flags);
    }
    if (raster.PixelCount() > 0)
        std::memcpy(raster.Bits(), bitmap.Bits(), raster.PixelCount() * sizeof(TPixel));
}

TBitmap32 TBitmap32::Clone() const {
    TBitmap32 copy(Width(), Height());
    std::copy(Bits(), Bits() + PixelCount(), copy.Bits());
    return copy;
}

TBitmap32 CopyRectangle(const TBitmap32& source, int left, int top, int width, int height) {
    TBitmap32 copy(std::max(width, 0), std::max(height, 0));
    // The overlap of the rectangle with the source, in source coordinates.
    const auto clip = [](int start, int length, int size) {
        const std::int64_t end = std::int64_t(start) + length;
        return std::pair{std::max(start, 0), int(std::min<std::int64_t>(end, size))};
    };
    const auto [x0, x1] = clip(left, copy.Width(), source.Width());
    const auto [y0, y1] = clip(top, copy.Height(), source.Height());
    if (x0 >= x1) return copy;
    for (int y = y0; y < y1; ++y) {
        const TPixel* from = source.ScanLine(y);
        std::copy(from + x0, from + x1, copy.ScanLine(y - top) + (x0 - left));
    }
    return copy;
}
