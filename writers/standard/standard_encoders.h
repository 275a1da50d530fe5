// The four common formats the program writes through the standard codecs, as file images in
// memory: BMP (uncompressed 32-bit), JPEG (quality 95, baseline), GIF (one frame, 256 colours
// chosen for the picture, Floyd-Steinberg). PNG is in png_encoder.h.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bitmap32.h"
#include "core/qbitmap.h"

// A 14-byte file header, a 40-byte information header, then the rows from the bottom one up,
// four bytes a pixel (blue, green, red, alpha unchanged).
std::vector<std::uint8_t> EncodeBmp(const TBitmap32& bitmap);

// Alpha is dropped. Throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> EncodeJpeg(const TQBitmap& image, int quality = 95,
                                     bool progressive = false);

// One frame, no transparency. Throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> EncodeGif(const TBitmap32& bitmap);
