// PNG encoding: compression level 6 of libdeflate, not interlaced, in the smallest colour type
// and depth that keep every pixel (see png_layout.h). Rows of 8-bit samples take whichever
// filter suits each best; the image data is compressed in strips on every core.
#pragma once

#include <cstdint>
#include <vector>

#include "core/byte_sink.h"
#include "core/pixel_view.h"

// Writes the picture as a PNG file to `out`; throws std::runtime_error when it cannot.
void EncodePng(PixelView image, ByteSink& out);
std::vector<std::uint8_t> EncodePng(PixelView image);

// How many threads compress a picture's strips: 0 (the default) for one per core. A program
// that already keeps every core busy with pictures of its own sets 1.
void SetPngEncoderThreads(int count);
