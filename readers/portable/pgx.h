// "PGX": single-component JPEG 2000 test pictures.
#pragma once

#include "readers/reader.h"

// "PG ML " (big-endian) or "PG LM " (little-endian), a sign ("+" unsigned, "-" signed), the
// depth in bits, the width and the height as text, one line end, then one sample a pixel:
// one byte up to 8 bits, two above, scaled from the depth's range to 0..255. Depths beyond 16
// give 3.
ReadResult ReadPgxGrey(const std::string& fileName, TQFile& file, TQBitmap& image);
