// "Enhance Colors": a saturation boost in integer HSV.
#pragma once

#include "core/qbitmap.h"

// Each pixel goes to integer HSV (hue 0..359, saturation and value 0..100), saturation is
// doubled about 50 and value pulled toward 50, and the pixel comes back to RGB, rounding halves
// to even. Gray stays gray with its brightness pulled toward the middle. Alpha is kept.
void EnhanceColors(TQBitmap& bitmap);
