// Dr Halo pictures ("CUT" files other than the 1188-byte Commodore bitmaps) and palettes
// ("PAL").
#pragma once

#include "readers/reader.h"

// Width and height, a zero word, then rows: a byte count and run-length packets of palette
// indices. The palette is the picture's ".pal" companion when there is one that starts "AH"
// (its levels scaled by the largest level it names); without it, every index is the grey of
// its own value, and pictures of only indices 0 and 1 are black and white. A width or height
// over 3000 is 4.
ReadResult ReadDrHalo(const std::string& fileName, TQFile& file, TQBitmap& image);

// "AH", file type 0A at 6 (else 2): the colours drawn as a grid of 16 x 16 squares of 20
// pixels with black lines between them, 321 x 321 in all.
ReadResult ReadDrHaloPalette(const std::string& fileName, TQFile& file, TQBitmap& image);
