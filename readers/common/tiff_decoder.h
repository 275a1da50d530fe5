// TIFF decoding through libtiff's RGBA interface (first page).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

bool DecodeTiff(const std::uint8_t* data, std::size_t size, TQBitmap& image);
