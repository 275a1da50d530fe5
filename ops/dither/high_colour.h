// High-colour bit layouts: each channel keeps only its top bits (232: red 2, green 3, blue 2;
// 233; 444; 555; 565). The kept bits are not rescaled, so a 5-bit channel tops out at 248.
#pragma once

#include "core/qbitmap.h"

// layout is 232, 233, 444, 555 or 565; any other value is taken as 565. With diffuse, the
// inner pixels (one pixel in from every edge) pass what each channel lost on to their
// neighbours with the Floyd-Steinberg weights; the outer frame is reduced afterwards without
// diffusion. Alpha is kept.
void HighColor(TQBitmap& bitmap, int layout, bool diffuse);
