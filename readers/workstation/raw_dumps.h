// Headerless picture dumps told apart by their size: "RAW" (one bit, grey or RGB), "YUV" (UYVY
// pairs) and "411" (64 x 48 thumbnails in 4:1:1 YCbCr); and "RAW" files with an "mhwanh"
// header and a palette.
#pragma once

#include <cstdint>

#include "readers/reader.h"

enum class DumpCoding : std::uint8_t { kBits, kGrey, kRgb, kUyvy };

// A file size and the picture that files of that size hold.
struct DumpSize {
    std::int64_t size;
    int width, height;
    DumpCoding coding;
};

// "mhwanh", a big-endian version 4 (else 2), width, height and palette size, 32 bytes in all;
// the palette's red, green, blue entries, then one index a pixel. Other files by their size,
// see the table in raw_dumps.cpp; any size of no row is a grey square of side
// floor(sqrt(size + 1.1)).
ReadResult ReadRaw(const std::string& fileName, TQFile& file, TQBitmap& image);

// Pairs of pixels as Cb, Y0, Cr, Y1 sharing their chroma, sized by the table in
// raw_dumps.cpp; any size of no row is a square of side floor(sqrt(2 x size + 1.1)).
ReadResult ReadYuv(const std::string& fileName, TQFile& file, TQBitmap& image);

// 4608 bytes: groups of Y0 Y1 Y2 Y3 Cb Cr give four pixels.
ReadResult Read411(const std::string& fileName, TQFile& file, TQBitmap& image);
