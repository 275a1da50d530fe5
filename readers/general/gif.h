// Reader of the key "GIF": the first frame of a GIF, as the logical screen shows it.
#pragma once

#include "readers/reader.h"

ReadResult ReadGif(const std::string& fileName, TQFile& file, TQBitmap& image);
