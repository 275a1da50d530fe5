// DirectDraw surfaces ("DDS"): the first picture of a file packed as DXT1, DXT3 or DXT5.
#pragma once

#include "readers/reader.h"

// "DDS " (else 2), a 124-byte header, then blocks of 4 x 4 pixels, ceiling(width / 4) to a row
// of blocks. DXT1 blocks whose first colour is not above the second have three colours and
// transparent black. Other packings and uncompressed surfaces are 3.
ReadResult ReadDds(const std::string& fileName, TQFile& file, TQBitmap& image);
