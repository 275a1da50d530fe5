// Atari 8-bit pictures with layouts of their own: window and paint-program screens, the
// nine-register mode 10, interlaced and two-plane pictures, the "HR" size chooser and the
// multi-mode "AGP" key.
#pragma once

#include "readers/reader.h"

// "WND": 3072 bytes; width byte 0 + 3, height byte 1 (0 gives 2), then rows of width div 4
// bytes, 2 bits a pixel in the fixed colours 00, 46, 88, 0E.
ReadResult ReadAtariWnd(const std::string& fileName, TQFile& file, TQBitmap& image);

// "MGP": 3845 bytes, 160 x 96, four registers in a 6-byte header, one of which may be set
// anew for every row.
ReadResult ReadAtariMgp(const std::string& fileName, TQFile& file, TQBitmap& image);

// "G10": 7689 bytes, 160 x 96 of 4-bit register numbers, the nine registers at the end.
ReadResult ReadAtariG10(const std::string& fileName, TQFile& file, TQBitmap& image);

// "INP": 16000 to 17000 bytes; two 160 x 200 frames mixed into one 320 x 200 picture.
ReadResult ReadAtariInp(const std::string& fileName, TQFile& file, TQBitmap& image);

// "SHC": 17920 bytes, two bit planes of a 320 x 192 picture in four greys.
ReadResult ReadAtariShc(const std::string& fileName, TQFile& file, TQBitmap& image);

// "HR": 16384 bytes are a two-plane grey picture of 256 x 239, 19200 to 19999 bytes a
// two-colour one of 640 x 480; other sizes give 2.
ReadResult ReadAtariHr(const std::string& fileName, TQFile& file, TQBitmap& image);

// "AGP": byte 0 is the graphics mode (8, 9, 10 or 15, else 2), the screen follows from byte 10.
ReadResult ReadAtariAgp(const std::string& fileName, TQFile& file, TQBitmap& image);
