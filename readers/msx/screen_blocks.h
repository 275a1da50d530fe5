// Rectangles cut from a bitmap screen and saved with their size: two little-endian words,
// width and height, then the lines one after another. Their palette, when they have one, is a
// file of the same name beside them.
#pragma once

#include "readers/reader.h"

// "GL5": SCREEN 5, four bits a pixel, width div 2 bytes a line. The file must hold exactly
// 4 + (width div 2) x height bytes and neither side may be 0, else 2. Palette from ".pl5".
ReadResult ReadMsxScreen5Block(const std::string& fileName, TQFile& file, TQBitmap& image);

// "GL6": SCREEN 6, two bits a pixel, width div 4 bytes a line, each line on two rows. A file
// of 4 bytes or fewer, a side of 0 or more pixels than the file could describe gives 2.
// Palette from ".PL6", else white, black, black, black.
ReadResult ReadMsxScreen6Block(const std::string& fileName, TQFile& file, TQBitmap& image);
