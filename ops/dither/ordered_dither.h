// Black and white by a threshold per pixel, with no error carried between pixels: a fixed
// threshold, the halftone screen, the 4 x 4 Bayer matrix and a random threshold. Each starts
// with ToGray and writes 0 or 255 to red, green and blue, keeping alpha.
#pragma once

#include "core/qbitmap.h"

// White when the gray is above 127, every pixel.
void ThresholdBinary(TQBitmap& bitmap);

// White when gray >= 130 + 25 * sin(3.14 * 110 * x / 180) * sin(3.14 * 120 * y / 180).
void DitherHalftone(TQBitmap& bitmap);

// White when gray >= M[x mod 4][y mod 4] * 10.625, M holding 1..16.
void DitherBayer(TQBitmap& bitmap);

// Black when gray < 105 + a number 0..49 drawn per pixel, row by row, from the program's
// random source (core/random_source.h).
void DitherRandom(TQBitmap& bitmap);
