// Bitmaps of handheld organisers: "MBM" multi-bitmap files (24-bit), "PDB" picture databases
// (four greys) and "565" pictures (16-bit colour).
#pragma once

#include "readers/reader.h"

// Two identifying words 10000037 and 10000042, width and height as 32-bit numbers at 36 and
// 40, then blue, green and red bytes from 68.
ReadResult ReadMbm(const std::string& fileName, TQFile& file, TQBitmap& image);

// A database whose 32-byte name holds ".pdb" or ".PDB": the record list, a picture header, the
// big-endian width and height, then two bits per pixel from white (0) to black (3).
ReadResult ReadPdb(const std::string& fileName, TQFile& file, TQBitmap& image);

// "C565", width and height as words at 4 and 6, then 16-bit colour words from 8.
ReadResult Read565(const std::string& fileName, TQFile& file, TQBitmap& image);
