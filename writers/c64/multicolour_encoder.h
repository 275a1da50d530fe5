// The bitmap shared by every Commodore 64 multicolour writer: the picture stretched to
// 160 x 200 double-wide pixels and reduced to four gray tones, each tone a bit pair.
#pragma once

#include "core/bitmap32.h"
#include "core/qbitmap.h"
#include "core/qfile.h"

// Stretches `source` into `work` at 160 x 200, reduces it to the gray levels 0, 64, 128 and 192
// with Floyd-Steinberg diffusion of what the rounding down leaves (never negative, so the
// diffusion only brightens), and appends the 8000 bitmap bytes to `out`: 1000 cells of 4 x 8
// pixels, a row of cells at a time from the top, each cell as its 8 lines, a line's byte
// holding its 4 pixels from the left at bits 7-6, 5-4, 3-2 and 1-0. A pixel's pair is
// 3 - (level div 64), so the brightest tone takes the background and the darkest the colour
// memory.
void EncodeC64Multicolour(const TBitmap32& source, TQBitmap& work, TQFile& out);
