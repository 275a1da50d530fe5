// PNG encoding through libpng: 8-bit RGB, or RGBA when any pixel is not opaque.
#pragma once

#include <cstdint>
#include <vector>

#include "core/qbitmap.h"

// Encodes the raster as a PNG file image; throws std::runtime_error when libpng fails.
std::vector<std::uint8_t> EncodePng(const TQBitmap& image);
