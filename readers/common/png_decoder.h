// PNG decoding through libpng: every colour type and bit depth, alpha kept, 16-bit samples
// scaled to 8 bits with rounding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

bool DecodePng(const std::uint8_t* data, std::size_t size, TQBitmap& image);
