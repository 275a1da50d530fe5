// "H": pictures saved as C header files, six bits of a pixel's colour in each of four
// printable characters.
#pragma once

#include "readers/reader.h"

// The first line names the "GIMP header image file format"; "int width = ..." and "int height
// = ..." give the size (above 3000 gives 4), and the string literals after "*header_data" hold
// the pixels, rows from the top. Each pixel is four characters, each minus 33 a 6-bit value:
// red takes the first value and the top two bits of the second, green the rest of the second
// and the top four bits of the third, blue the rest of the third and the fourth. The indexed
// variant of the format gives 3.
ReadResult ReadCHeaderImage(const std::string& fileName, TQFile& file, TQBitmap& image);
