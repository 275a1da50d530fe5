// "GRF"/"GRFX" pictures: the signature "GRFX", a header with the size at 18 and 20 and the
// colour count at 26, "IMA" at 29, the palette as red, green, blue bytes from 32, six more
// bytes, then rows of two 4-bit palette indices a byte, the left pixel in the high nibble.
#pragma once

#include "readers/reader.h"

ReadResult ReadGrf(const std::string& fileName, TQFile& file, TQBitmap& image);
