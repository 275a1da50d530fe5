// "KPS" pictures: "DFIMAG00", the width and height at 8 and 10, one palette index a pixel from
// 32. The colours come from a file beside the picture.
#pragma once

#include "readers/reader.h"

// The palette is the picture's ".pal" companion (256 entries of red, blue, green and a spare
// byte), else its ".kpll" companion (the same after 8 bytes), else a grey ramp.
ReadResult ReadKps(const std::string& fileName, TQFile& file, TQBitmap& image);
