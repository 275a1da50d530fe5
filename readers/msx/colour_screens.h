// The 256 x 212 screens with a byte for every pixel: SCREEN 8 colours, and the YJK screens 12
// and 10 of the MSX2+. The byte at 0 must be FE, else 2.
#pragma once

#include "readers/reader.h"

// "SC8", "SR8", "GE8": green in bits 5-7, red in bits 2-4, blue in bits 0-1 (levels 0, 2, 4
// and 7), every level times 36. The file must hold the whole bitmap (54279 bytes), else 2.
ReadResult ReadMsxScreen8(const std::string& fileName, TQFile& file, TQBitmap& image);

// "SCC", "SRS": SCREEN 12, YJK throughout.
ReadResult ReadMsxScreen12(const std::string& fileName, TQFile& file, TQBitmap& image);

// "SCA": SCREEN 10, YJK pixels mixed with entries of the palette saved at 64135.
ReadResult ReadMsxScreen10(const std::string& fileName, TQFile& file, TQBitmap& image);
