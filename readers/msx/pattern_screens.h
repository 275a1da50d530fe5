// The character screens of the first MSX: the picture is 32 x 24 cells of 8 x 8 pixels, and
// the byte for line l of cell (row r, column c) is number (r x 32 + c) x 8 + l of its table.
// Both files start with FE 00, else 2.
#pragma once

#include "readers/reader.h"

// "SC2", SCREEN 2, 256 x 192: a pattern table of 6144 bytes at 7 and a colour table of 6144
// bytes at 8199. A set pattern bit takes the high nibble of its colour byte, a clear bit the
// low nibble, through the fixed SCREEN 2 colours.
ReadResult ReadMsxScreen2(const std::string& fileName, TQFile& file, TQBitmap& image);

// "SC3", SCREEN 3, 64 x 48 blocks: 1536 bytes at 7 in six cell rows; each byte gives two
// blocks of one line, the high nibble the left one, through the start-up colours.
ReadResult ReadMsxScreen3(const std::string& fileName, TQFile& file, TQBitmap& image);
