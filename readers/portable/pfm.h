// "PFM": the portable float map.
#pragma once

#include "readers/reader.h"

// "PF" (red, green, blue) or "Pf" (grey), width, height and a scale as text, one white-space
// byte, then 32-bit floats with the bottom row first. A negative scale marks little-endian
// floats, any other big-endian. Samples of 0 to 1 become levels of 0 to 255, rounded to
// nearest and clamped; NaN is 0.
ReadResult ReadPfm(const std::string& fileName, TQFile& file, TQBitmap& image);
