// "PAM": the portable arbitrary map.
#pragma once

#include "readers/reader.h"

// "P7", then lines of a name and a value up to "ENDHDR" (lines starting with "#" are
// comments): WIDTH, HEIGHT, DEPTH (samples a pixel), MAXVAL and TUPLTYPE. Samples are one byte,
// or two big-endian bytes above a maximum of 255; rows from the top. The tuple type says what
// the samples mean; without one, a depth of 1 to 4 is grey, grey and alpha, RGB, RGB and
// alpha. An unknown tuple type, or a depth too small for it, gives 3.
ReadResult ReadPam(const std::string& fileName, TQFile& file, TQBitmap& image);
