// ZSoft PCX pictures of every depth and plane count: 1, 2 and 4 bits in planes or packed
// (the header's 16-colour map), 8 bits (the 256-colour palette at the end), 24 and 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

bool DecodePcx(const std::uint8_t* data, std::size_t size, TQBitmap& image);
