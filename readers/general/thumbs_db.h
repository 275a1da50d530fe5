// Reader of the thumbnail cache "Thumbs.tdb": shows the first thumbnail it holds.
#pragma once

#include "readers/reader.h"

// The 20 characters that open every thumbnail cache file.
constexpr char kThumbsDbMagic[] = "KezsViewerThumbnails";

ReadResult ReadThumbsDb(const std::string& fileName, TQFile& file, TQBitmap& image);
