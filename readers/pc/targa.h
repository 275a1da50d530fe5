// Readers of Truevision Targa pictures: keys "TARGA", "TGA", "TPIC", "VDA", "ICB", "VST",
// "WIN", "BPX" and "IVB", and "OZT" for a Targa file behind four leading bytes.
#pragma once

#include "readers/reader.h"

// Image types 0 (no image), 1 and 9 (colour-mapped), 2 and 10 (true colour), 3 and 11 (grey),
// the second of each pair run-length packed; any other type gives 2.
ReadResult ReadTga(const std::string& fileName, TQFile& file, TQBitmap& image);
ReadResult ReadOzt(const std::string& fileName, TQFile& file, TQBitmap& image);
