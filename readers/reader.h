// The shape shared by every format reader: the file name, the stream over the whole file
// (position 0) and a 1 x 1 raster to fill. A reader returns a ReadResult; on kReadOk the raster
// holds the picture (pixels it does not write stay 0, transparent black).
#pragma once

#include <string>

#include "core/qbitmap.h"
#include "core/qfile.h"
#include "readers/read_result.h"

using ReaderFunction = ReadResult (*)(const std::string& fileName, TQFile& file, TQBitmap& image);
