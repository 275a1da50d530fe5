// Reader of SGI image files with 8 bits per channel, plain or run-length: keys "BW", "RGBA",
// "SGI", "RGB", "IRIS", "INT" and "INTA".
#pragma once

#include "readers/reader.h"

// One channel gives grey, three colour, four colour and alpha. Files with 16 bits per channel
// give 1, for the general-formats decoders.
ReadResult ReadSgi(const std::string& fileName, TQFile& file, TQBitmap& image);
