// The four common formats the program writes through the standard codecs: BMP (uncompressed
// 32-bit), JPEG (quality 95, baseline), GIF (one frame, 256 colours chosen for the picture,
// Floyd-Steinberg). PNG is in png_encoder.h. BMP and JPEG are written row by row into a sink,
// straight from the picture's rows.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bitmap32.h"
#include "core/byte_sink.h"
#include "core/pixel_view.h"

// A 14-byte file header, a 40-byte information header, then the rows from the bottom one up,
// four bytes a pixel (blue, green, red, alpha unchanged). Throws std::runtime_error for a
// picture too large for the format's 32-bit sizes.
void EncodeBmp(PixelView image, ByteSink& out);
std::vector<std::uint8_t> EncodeBmp(PixelView image);

// Alpha is dropped. Throws std::runtime_error when the encoder fails; an exception the sink
// raises passes through.
void EncodeJpeg(PixelView image, ByteSink& out, int quality = 95, bool progressive = false);
std::vector<std::uint8_t> EncodeJpeg(PixelView image, int quality = 95, bool progressive = false);

// One frame, no transparency. Throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> EncodeGif(const TBitmap32& bitmap);
