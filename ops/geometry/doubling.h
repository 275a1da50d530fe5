// Mirror and Kaleidoscope: the picture followed by its mirror images, at twice the width (and
// twice the height). Every pixel is copied unchanged, alpha included.
#pragma once

#include <stdexcept>

#include "core/qbitmap.h"

// The refusal of a doubling whose result would pass the raster limit (MaxRasterPixels): the
// picture is left as it was, and the text is what the user is told.
class PictureTooLarge : public std::length_error {
  public:
    PictureTooLarge() : std::length_error("The picture is too large for this effect") {}
};

// 2w by h: new(x, y) = new(2w-1-x, y) = old(x, y) for x < w.
void Mirror(TQBitmap& bitmap);
// 2w by 2h: each old pixel (x, y) goes to (x, y), (2w-1-x, y), (x, 2h-1-y) and
// (2w-1-x, 2h-1-y).
void Kaleidoscope(TQBitmap& bitmap);
