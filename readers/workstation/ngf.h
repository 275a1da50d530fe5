// "NGF" pictures: a gzip-packed file holding a 186 x 131 picture of 40 colours and then the
// 640 x 480 picture of 256 colours that is shown.
#pragma once

#include "readers/reader.h"

// Unpacked: 4E 47 46 02 00 (else 2), 4 more bytes, 40 colours of red, green, blue, the small
// picture (its indices offset by 56), 256 colours, then one index a pixel. Only the bytes of
// that layout are unpacked, whatever the packed stream claims.
ReadResult ReadNgf(const std::string& fileName, TQFile& file, TQBitmap& image);
