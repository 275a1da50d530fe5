// "PL5", "PL7", "PL8": palette files of 256 or 257 bytes, eight palettes of sixteen entries.
// They are shown as a chart of 8 rows of 16 swatches of 20 x 20 pixels, one palette a row,
// divided by black lines: 321 x 161 pixels. Other sizes give 2.
#pragma once

#include "readers/reader.h"

ReadResult ReadMsxPaletteFile(const std::string& fileName, TQFile& file, TQBitmap& image);
