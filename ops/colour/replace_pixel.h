// Replace Pixel: every pixel near one colour becomes another.
#pragma once

#include "core/bitmap32.h"

// Every pixel whose red, green and blue each lie within `threshold` of those of `find`
// (alpha is not compared) becomes `replace` made opaque; a threshold of 0 takes exact matches
// only. Other pixels stay as they are.
void ReplacePixel(TBitmap32& bitmap, TPixel find, TPixel replace, int threshold);
