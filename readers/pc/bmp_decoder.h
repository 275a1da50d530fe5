// Our decoder of Windows and OS/2 bitmaps: the layouts users meet (1, 2, 4, 8, 16, 24 and
// 32 bits per pixel, uncompressed, with bit-field masks, RLE4 and RLE8; bottom-up and
// top-down; OS/2 1.x and 2.x, Windows 3 and the later Windows headers), decoded to opaque
// pixels. Colour is all that is kept: an alpha channel a bitmap may carry is not read.
#pragma once

#include <cstdint>
#include <span>

#include "core/qbitmap.h"
#include "readers/read_result.h"

// Decodes the bitmap whose "BM" signature starts `bytes`. Returns kReadCannotOpen for a
// damaged or impossible header (also one asking for a raster its bytes cannot describe) and
// kReadUnsupportedSubformat for the compressions left out (embedded JPEG and PNG, OS/2
// Huffman and RLE24, CMYK) and 64-bit pixels. A file that ends early keeps the pixels it
// holds; the rest stay 0.
ReadResult DecodeBmp(std::span<const std::uint8_t> bytes, TQBitmap& image);
