// Undither: smooths the 2 x 2 checkerboards that dithering leaves behind. Wherever two
// diagonal pixels are equal, the other two are equal, and the two colours differ, all four
// pixels take the two colours' mean (per channel, rounded down) with alpha 255.
#pragma once

#include "core/qbitmap.h"

// Every 2 x 2 block is tested on the unchanged input, row by row and left to right; where
// blocks overlap, the later block's colour is the one that stays.
void Undither(TQBitmap& bitmap);
