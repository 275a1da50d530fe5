// Gray pictures with a few levels: ToGray, then every pixel rounded down to a multiple of
// 256 div levels (4 levels give 0, 64, 128 and 192), optionally spreading what was rounded
// away with an error-diffusion kernel. Alpha is kept.
#pragma once

#include "core/qbitmap.h"

// levels 4, 16, 64 or 128 reduce; anything above 128 leaves the plain gray picture. Counts
// below 2 are taken as 2, as a picture of one level shows nothing.
void GrayLevels(TQBitmap& bitmap, int levels);
void GrayLevelsFloyd(TQBitmap& bitmap, int levels);
void GrayLevelsJarvis(TQBitmap& bitmap, int levels);
void GrayLevelsStucki(TQBitmap& bitmap, int levels);
