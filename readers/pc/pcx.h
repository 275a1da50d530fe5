// Reader of the key "PCX": ZSoft PCX pictures with 1 bit (two colours), 8 bits (256-colour
// palette at the end of the file) or 24 bits (three 8-bit planes), plain or run-length.
#pragma once

#include "readers/reader.h"

// Returns 1 for the other plane and depth layouts (4-bit and 16-colour planar pictures among
// them), which the general-formats decoders read.
ReadResult ReadPcx(const std::string& fileName, TQFile& file, TQBitmap& image);
