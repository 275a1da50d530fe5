// "PCL": the raster layout that the program's printer-language writer produces.
#pragma once

#include "readers/reader.h"

// One byte, six escape sequences, then "...r<width>s<height>T" (above 3000 gives 4), five more
// escape sequences and the first "W" that starts the data: rows from the bottom up, each the
// width's red, green, blue bytes and 7 bytes of the next row's command.
ReadResult ReadPcl(const std::string& fileName, TQFile& file, TQBitmap& image);
