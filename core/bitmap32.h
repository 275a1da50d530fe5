// TBitmap32: the display bitmap, 32-bit ARGB, not premultiplied, row-major with a stride of
// exactly Width() pixels, so the viewer can wrap it as a QImage::Format_ARGB32 without copying.
#pragma once

#include <utility>

#include "core/pixel_buffer.h"
#include "core/qbitmap.h"

class TBitmap32 {
  public:
    TBitmap32() = default;
    TBitmap32(int width, int height) : pixels_(width, height) {}
    // A bitmap over pixels handed over from a raster, without copying.
    explicit TBitmap32(PixelBuffer pixels) : pixels_(std::move(pixels)) {}

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    bool Empty() const { return Width() == 0 || Height() == 0; }

    // Resizes to width x height; the contents become all zero.
    void SetSize(int width, int height) {
        if (width != Width() || height != Height()) pixels_ = PixelBuffer(width, height);
    }

    TPixel* ScanLine(int y) { return pixels_.ScanLine(y); }
    const TPixel* ScanLine(int y) const { return pixels_.ScanLine(y); }
    TPixel* Bits() { return pixels_.Bits(); }
    const TPixel* Bits() const { return pixels_.Bits(); }
    std::size_t PixelCount() const { return pixels_.PixelCount(); }

    TPixel Pixel(int x, int y) const { return pixels_.ScanLine(y)[x]; }
    void Fill(TPixel value);

    // Copies are explicit: a picture is large and most hand-overs are moves.
    TBitmap32 Clone() const;

  private:
    PixelBuffer pixels_;
};

// The width x height rectangle of `source` whose top-left corner is (left, top); pixels of the
// rectangle that lie outside the source are 0.
TBitmap32 CopyRectangle(const TBitmap32& source, int left, int top, int width, int height);

// Conversions between the raster and the display bitmap; every pixel is copied unchanged,
// alpha included.
TBitmap32 QBitmapToBitmap32(const TQBitmap& raster);
TQBitmap Bitmap32ToQBitmap(const TBitmap32& bitmap);
// The same, handing the pixels over instead of copying them: a decoded picture becomes the
// display bitmap in no time, and the raster it came from is left 0 x 0.
TBitmap32 QBitmapToBitmap32(TQBitmap&& raster);
void CopyBitmap32ToQBitmap(const TBitmap32& bitmap, TQBitmap& raster);
