// Reader of Sun raster files, uncompressed: keys "RAS", "SUN", "RAST", "RS", "SR", "IM1",
// "IM8", "IM24" and "IM32".
#pragma once

#include "readers/reader.h"

// Depths 1, 4, 8 (with a colour map, or grey without one), 24 and 32. Byte-encoded files
// (type 2) give 2.
ReadResult ReadSunRaster(const std::string& fileName, TQFile& file, TQBitmap& image);
