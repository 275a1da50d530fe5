// The "PNT" key, shared by three layouts and told apart by content:
// - a 20-byte header with the width and height as 32-bit values at 4 and 8, followed by one
//   byte a pixel (when the file is exactly that long), 29 colours and 0 for transparent;
// - a 312 x 176 picture of 16 colours after the signature 13 "PNT" and 18 more header bytes,
//   stored as two 4-bit indices a byte (27478-byte files) or as (value, count) pairs;
// - otherwise a MacPaint document.
#pragma once

#include "readers/reader.h"

ReadResult ReadPnt(const std::string& fileName, TQFile& file, TQBitmap& image);
