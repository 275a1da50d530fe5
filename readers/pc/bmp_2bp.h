// Reader of the key "2BP": a Windows-style bitmap with four colours and 2 bits per pixel.
#pragma once

#include "readers/reader.h"

ReadResult Read2Bp(const std::string& fileName, TQFile& file, TQBitmap& image);
