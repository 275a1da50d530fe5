// X window dumps ("XWD"): a big-endian header (version 7, or the older 6), the window's name,
// a colour map, then the pixels in rows of the header's length.
#pragma once

#include "readers/reader.h"

// Version 7: 8-bit pseudo- and static-colour pictures go through the colour map, grey visuals
// show their values as grey and pictures of 8 to 32 bits a pixel with colour visuals through
// the red, green and blue masks, in the byte order the header gives. One-bit dumps and other
// depths are 3; a width or height over 3000 is 4.
ReadResult ReadXwd(const std::string& fileName, TQFile& file, TQBitmap& image);
