// ZSoft PCX pictures, shared by the table reader of the key "PCX" (which takes the common
// layouts only) and the general-formats decoder (every layout).
#pragma once

#include <cstdint>
#include <span>

#include "core/qbitmap.h"
#include "readers/read_result.h"

struct PcxLayout {
    int width = 0, height = 0;
    int planes = 0, bitsPerPlane = 0;
    std::int64_t bytesPerLine = 0;
    bool runLength = false;
};

// Reads the 128-byte header; false when the maker byte, the version or the encoding is not
// one a PCX file has.
bool ReadPcxHeader(std::span<const std::uint8_t> bytes, PcxLayout& layout);

// How a picture of one 1-bit plane is coloured.
enum class PcxMonochrome {
    kBlackAndWhite,  // always black and white
    kHeaderMap,      // the first two entries of the header's map, unless they are equal
};

// Decodes a picture whose header ReadPcxHeader has read: one plane of 1 bit as `monochrome`
// says; planes of 1, 2 or 4 bits that make up to 4 bits a pixel index the 16-colour map of the
// header; 8 bits a pixel index the 256-colour palette at the end of the file; three planes of
// 8 bits are red, green and blue, and a fourth is alpha. Returns 1 for other layouts, 2 when
// the header asks for more pixels than the file could describe, else 0.
ReadResult DecodePcxPicture(std::span<const std::uint8_t> bytes, PcxLayout layout,
                            PcxMonochrome monochrome, TQBitmap& image);
