// Paint Shop Pro pictures of versions 5 to 7 and later: the full-size composite image when the
// file stores one, else its raster layers painted over one another, from 8-bit (palette or
// grey) and 24-bit channels stored plain, run-length or LZ77 (zlib) packed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

bool DecodePsp(const std::uint8_t* data, std::size_t size, TQBitmap& image);
