// MacPaint documents ("MAC", "MPNT", "MACP", "PNTG", "PAINT", and "PNT" files that are not of
// the other "PNT" layouts): a 576 x 720 page of bits, set bits black, packed row by row with
// PackBits after a 512-byte header of patterns. Files copied from a Macintosh may carry a
// 128-byte wrapper of file information before that.
#pragma once

#include <cstdint>
#include <span>

#include "readers/reader.h"

// Decodes a document from its file bytes: 2 when it unpacks to less than a page.
ReadResult DecodeMacPaint(std::span<const std::uint8_t> bytes, TQBitmap& image);

ReadResult ReadMacPaint(const std::string& fileName, TQFile& file, TQBitmap& image);
