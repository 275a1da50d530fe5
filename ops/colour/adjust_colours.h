// Sepia, brightness, contrast and inversion: every one maps each pixel's red, green and blue
// through tables built once per call, and keeps alpha.
#pragma once

#include "core/qbitmap.h"

// The gray of ToGray, (R + G + B) div 3, then red = gray + 2s, green = gray + s, blue = gray,
// each limited to 255 (and to 0 below, for a negative strength). The dialog offers 20..40.
void Sepia(TQBitmap& bitmap, int strength);

// Adds round(amount * 2.55), halves to even, to red, green and blue, limited to 0..255:
// -100 makes the picture black, +100 white, 30 adds 76.
void Brightness(TQBitmap& bitmap, int amount);

// Stretches red, green and blue about the middle by k = (5 * amount + 100) / 100 for a positive
// amount and (amount + 100) / 100 otherwise: 0 leaves the picture, -100 makes it mid gray 128.
void Contrast(TQBitmap& bitmap, int amount);

// Red, green and blue become 255 minus themselves.
void InvertColors(TQBitmap& bitmap);
