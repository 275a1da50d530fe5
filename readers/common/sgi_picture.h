// SGI image files, shared by the table reader of the SGI keys (8 bits per channel) and the
// general-formats decoder (8 and 16 bits).
#pragma once

#include <cstdint>
#include <span>

#include "core/qbitmap.h"
#include "readers/read_result.h"

struct SgiHeader {
    bool runLength = false;
    int bytesPerChannel = 1;
    int width = 0, height = 0, channels = 0;
};

// Reads the 512-byte header; false when the magic, the storage, the bytes per channel or the
// dimension is not one an SGI file has.
bool ReadSgiHeader(std::span<const std::uint8_t> bytes, SgiHeader& header);

// Decodes a picture whose header ReadSgiHeader has read. One channel gives grey, two grey and
// alpha, three colour, four colour and alpha; 16-bit samples keep their high byte. Returns 2
// when the header asks for more pixels than the file could describe, else 0.
ReadResult DecodeSgiPicture(std::span<const std::uint8_t> bytes, const SgiHeader& header,
                            TQBitmap& image);
