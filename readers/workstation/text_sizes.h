// Pictures whose size is written as text: MTV ray-tracer output ("MTV") and Scitex continuous
// tone scans ("SCT", "CT", "CH").
#pragma once

#include "readers/reader.h"

// A first line "width height", then red, green, blue bytes. Some writers put one more byte
// after the line: a file exactly one byte longer than the line and the pixels skips it. A
// width or height of 0 or not a number is 2; over 3000 is 4.
ReadResult ReadMtv(const std::string& fileName, TQFile& file, TQBitmap& image);

// "CT" at 80; the height as 11 decimal characters at 1057 and the width at 1069; pixels from
// 2048, one grey byte each when the data is too short for three, otherwise rows of a red, a
// green and a blue plane row. Plane rows are padded to an even length.
ReadResult ReadScitex(const std::string& fileName, TQFile& file, TQBitmap& image);
