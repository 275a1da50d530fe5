// The "PIC" key, which four unrelated layouts share; the file's content chooses:
//  - exactly 32000 bytes: a 640 x 400 two-colour screen, 80 bytes a row, most significant
//    bit leftmost, 0 white and 1 black;
//  - starting with the word bitmap's signature: the word bitmap;
//  - not starting with "FORM": an 8-bit grey picture behind a 76-byte header;
//  - otherwise an interchange file, read by ReadIff.
#pragma once

#include "readers/reader.h"

ReadResult ReadPicKey(const std::string& fileName, TQFile& file, TQBitmap& image);
