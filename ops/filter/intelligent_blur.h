// Intelligent Blur: each channel averaged over those of its 3 x 3 neighbours that are close to
// the pixel's own value, so that edges stay sharp while flat areas lose their noise.
#pragma once

#include "core/qbitmap.h"

// For every interior pixel: red becomes the truncated mean of the neighbourhood's reds (the
// pixel's own included) that differ from its own red by less than `threshold`, or stays when
// none does (threshold 0). Green and blue do the same with the fixed limit 20. Written pixels
// have alpha 255; the one-pixel frame becomes 0x00000000.
void IntelligentBlur(TQBitmap& bitmap, int threshold);
