// "XIM": Xim pictures with a 256-colour map.
#pragma once

#include "readers/reader.h"

// A 1024-byte header of fixed-width text fields (version 3, header size 1024, width, height,
// colours, channels, bytes a line, pictures, bits a channel, alpha and run-length flags,
// author, date, program, comment) and 256 red, green, blue colour entries from offset 256;
// then one colour index a pixel. Files of three channels or with run-length data give 3.
ReadResult ReadXim(const std::string& fileName, TQFile& file, TQBitmap& image);
