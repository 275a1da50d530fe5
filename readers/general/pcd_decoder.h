// Kodak Photo CD image packs: the Base image, 768 x 512 pixels (turned upright by the file's
// orientation), converted from Photo YCC to RGB.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

bool DecodePcd(const std::uint8_t* data, std::size_t size, TQBitmap& image);
