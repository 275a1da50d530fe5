// "WRL": the picture of a VRML pixel texture.
#pragma once

#include "readers/reader.h"

// "#VRML", then the first "image" field: width, height and components (a width of 0, or no
// such field, gives 3; above 3000 gives 4), then one "0x" number per pixel, bottom row first:
// up to two hexadecimal digits of grey, four of grey and alpha, six of red, green and blue,
// eight of red, green, blue and alpha. Other component counts give 3.
ReadResult ReadVrmlTexture(const std::string& fileName, TQFile& file, TQBitmap& image);
