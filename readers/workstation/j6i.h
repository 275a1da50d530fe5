// "J6I" camera pictures: a 172-byte header led by 80 3E "DSCIM" 00, then a JPEG.
#pragma once

#include "readers/reader.h"

// The JPEG stretched to 768 x 576 with the Lanczos kernel, the first and last four pixels of
// every row white. A JPEG that does not decode is 1.
ReadResult ReadJ6i(const std::string& fileName, TQFile& file, TQBitmap& image);
