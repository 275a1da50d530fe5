// Readers of Windows bitmaps and of the two variants that hide one: keys "SYS", "BMP", "RL4",
// "RL8", "VGA", "RLE" and "BUM" (a plain bitmap), "OZB" (four bytes in front of it) and "WZL"
// (its first 256 bytes scrambled).
#pragma once

#include "readers/reader.h"

// The bitmap that starts at the stream's position; 2 unless it starts with "BM".
ReadResult ReadBmp(const std::string& fileName, TQFile& file, TQBitmap& image);
// A bitmap that starts at offset 4.
ReadResult ReadOzb(const std::string& fileName, TQFile& file, TQBitmap& image);
// A bitmap whose first 256 bytes are XOR-ed with 0x0D; 2 for a file shorter than that.
ReadResult ReadWzl(const std::string& fileName, TQFile& file, TQBitmap& image);
