// The portable maps: "P1" to "P6" under every bitmap, greymap, pixmap and anymap key, and the
// 8-bit thumbnails that start with "P7 332".
#pragma once

#include "readers/reader.h"

// "P" and a kind digit, then width, height and (except for bitmaps) the maximum value as
// decimal text; white space of any kind and "#" comments may stand anywhere in the header, and
// one white-space byte ends it. Kinds 1 to 3 keep their samples as text, 4 to 6 as bytes
// (bitmaps eight pixels a byte, most significant bit first, rows padded to whole bytes; other
// samples one byte each, or two big-endian bytes above a maximum of 255). Bitmaps show 0 as
// white and 1 as black; greymaps hold one sample a pixel, pixmaps red, green and blue.
ReadResult ReadPortableMap(const std::string& fileName, TQFile& file, TQBitmap& image);

// "P7 332", comments, then width, height and 255 as in a portable map; one byte a pixel with
// red in bits 5-7, green in bits 2-4 and blue in bits 0-1.
ReadResult ReadXvThumbnail(const std::string& fileName, TQFile& file, TQBitmap& image);
