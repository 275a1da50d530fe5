// Wireless bitmaps ("WBMP", "WAP", "WBM"): type 0 and a fixed header of 0, width and height as
// multi-byte integers, then rows of bits; set bits white on black.
#pragma once

#include "readers/reader.h"

ReadResult ReadWbmp(const std::string& fileName, TQFile& file, TQBitmap& image);
