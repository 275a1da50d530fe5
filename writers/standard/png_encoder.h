// PNG encoding through libpng, compression level 6, not interlaced, in the smallest colour
// type and depth that keep every pixel (see png_layout.h).
#pragma once

#include <cstdint>
#include <vector>

#include "core/qbitmap.h"

// Encodes the raster as a PNG file image; throws std::runtime_error when libpng fails.
std::vector<std::uint8_t> EncodePng(const TQBitmap& image);
