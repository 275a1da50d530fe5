// Atari 8-bit pictures built from character cells of 2-bit pixels: "ALL" screens with their
// own fonts and "MCH" pictures with a colour table for every pixel row.
#pragma once

#include "readers/reader.h"

// "ALL": size mod 1024 = 989; 24 font numbers, the fonts, a 40 x 24 screen of character codes
// and five registers; 320 x 193.
ReadResult ReadAtariAll(const std::string& fileName, TQFile& file, TQBitmap& image);

// "MCH": 12000 bytes; 40 x 30 cells of an attribute byte and eight pixel lines, then five
// colour tables of one byte per pixel row; 160 x 240.
ReadResult ReadAtariMch(const std::string& fileName, TQFile& file, TQBitmap& image);
