// "PIX" pictures of two kinds: "PIXT" files of 1, 2, 4 or 8 planes with their own palette, and
// 8-bit scientific images shown through a fixed false-colour table.
#pragma once

#include "readers/reader.h"

// "PIXT": byte 5 says how long the header is, byte 7 holds the plane count, the width and
// height are big-endian words at 8 and 10. One plane: rows of width div 8 bytes, set bits
// black on white. Two and four planes: 4 or 16 colours, then word-interleaved bitplanes. Eight
// planes: 256 colours and one index a pixel. Other plane counts are 3.
// Otherwise the big-endian numbers 18 and 8 at 0 and 4 (else 2), width and height at 26 and
// 28, one index a pixel from 58.
ReadResult ReadPix(const std::string& fileName, TQFile& file, TQBitmap& image);
