// "XBM": X bitmaps, C source text.
#pragma once

#include "readers/reader.h"

// "#define name_width 16" and "..._height" lines give the size (0 or less gives 2, above 3000
// gives 4); the array after the line holding "bits[]" holds the pixels as comma-separated C
// numbers. X11 files store "char" values, a byte each, rows padded to whole bytes; X10 files
// store "short" values, two bytes each with the low byte first, rows padded to whole shorts.
// Bit 0 of a byte is the leftmost of its eight pixels; 1 is black, 0 white. Lines may end in
// CR, LF or both.
ReadResult ReadXbm(const std::string& fileName, TQFile& file, TQBitmap& image);
