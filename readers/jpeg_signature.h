// The second fallback reader: any file whose first kilobyte holds "JFIF" or FF D8 is tried as
// a JPEG from the stream's position.
#pragma once

#include "readers/reader.h"

ReadResult ReadJpegBySignature(const std::string& fileName, TQFile& file, TQBitmap& image);
