// SGI image files with 8 or 16 bits per channel, plain or run-length; 16-bit samples keep
// their high byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

bool DecodeSgi(const std::uint8_t* data, std::size_t size, TQBitmap& image);
