// Phone logos and picture messages: "NGG" and "NOL" operator logos stored as text digits, one
// per pixel; "NLM" and "NPM" logos and picture messages, "OTB" over-the-air bitmaps (stored
// directly or as hexadecimal text) and "NSL" start-up logos, all one bit per pixel.
#pragma once

#include "readers/reader.h"

// "NGG" 00, width and height as words at 6 and 8, then a character per pixel from 16: "1" is
// black, any other character white.
ReadResult ReadNgg(const std::string& fileName, TQFile& file, TQBitmap& image);

// "NOL" 00, width and height as words at 10 and 12, then a character per pixel from 20: "1" is
// white, any other character black.
ReadResult ReadNol(const std::string& fileName, TQFile& file, TQBitmap& image);

// "NLM ", width in byte 7, height in byte 8, rows of bits from 10; set bits black on the
// display's green.
ReadResult ReadNlm(const std::string& fileName, TQFile& file, TQBitmap& image);

// "NPM", a spare byte, a text of the length in byte 4, a spare byte, width, height, three spare
// bytes, then rows of bits; set bits black on white.
ReadResult ReadNpm(const std::string& fileName, TQFile& file, TQBitmap& image);

// Over-the-air bitmap: info byte, width, height, depth, then rows of bits; set bits black on the
// display's green. Files that begin with the characters "00" are the same bytes as
// hexadecimal text.
ReadResult ReadOtb(const std::string& fileName, TQFile& file, TQBitmap& image);

// "FORM" and a big-endian length of the rest of the file after 6 bytes, then chunks of a name
// and a big-endian length. The "NSLD" chunk holds the picture in vertical bytes, its size told
// by the chunk's length; set bits white on black.
ReadResult ReadNsl(const std::string& fileName, TQFile& file, TQBitmap& image);
