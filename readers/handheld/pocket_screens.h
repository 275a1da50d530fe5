// Screens of a pocket computer, 240 x 64 pixels of one bit, set bits black: "PGF" holds the
// 1920 bytes as they are, "PGC" packs them, and "PGX2" animations keep packed screens in frame
// records.
#pragma once

#include "readers/reader.h"

ReadResult ReadPgf(const std::string& fileName, TQFile& file, TQBitmap& image);

// 50 47 01, then the packed screen.
ReadResult ReadPgc(const std::string& fileName, TQFile& file, TQBitmap& image);

// "PGX", five more header bytes, then frame records of 8 bytes: a type, a 16-bit length of the
// data after the record and five spare bytes. Type 0 holds a packed screen, 255 ends the file,
// other types are passed over. Each screen found is shown in turn, so the last one stays; a
// file whose first record ends it leaves the raster as it came.
ReadResult ReadPgx(const std::string& fileName, TQFile& file, TQBitmap& image);
