// Commodore one-colour pictures and the "ART" key: Pagefox pages, Gephard hires, "CUT"
// 96 x 99 bitmaps, the Commodore 128 VDC bitmap and the word bitmap of the "BM" key.
#pragma once

#include "readers/reader.h"

// By the file size: 9002, 9003 or 9009 bytes are a C64 hires picture, 32512 bytes an Atari ST
// bitplane picture and 3206 bytes an Atari 8-bit picture; any other size is a monochrome
// bitmap with a width and height header.
ReadResult ReadC64Art(const std::string& fileName, TQFile& file, TQBitmap& image);

// Pagefox ("PG", "GB", "BS", "BIN"): "G" pages of 640 x 400, "B" of 320 x 200, "P" of a size
// in character cells given in the file; run-length packed, in 8 x 8 character cells.
ReadResult ReadPagefox(const std::string& fileName, TQFile& file, TQBitmap& image);

// Gephard hires ("GHG"): width - 2, height, then rows of bits; set bits black on light grey.
ReadResult ReadGephardHires(const std::string& fileName, TQFile& file, TQBitmap& image);

// "CUT": files of 1188 bytes are a 96 x 99 bitmap; other sizes are Dr Halo pictures.
ReadResult ReadCut(const std::string& fileName, TQFile& file, TQBitmap& image);

// The Commodore 128 VDC bitmap ("VBM"): signature 42 4D CB, a spare byte, big-endian width and
// height, rows of bits; set bits black on white.
ReadResult ReadVdcBitmap(const std::string& fileName, TQFile& file, TQBitmap& image);

// "BM": a VDC bitmap when the file starts with its signature, else a word bitmap: big-endian
// word 2121 hex, width and height, rows of big-endian 16-bit words whose bit 0 is leftmost.
ReadResult ReadBm(const std::string& fileName, TQFile& file, TQBitmap& image);
