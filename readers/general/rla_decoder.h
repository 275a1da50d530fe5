// Wavefront RLA and RPF pictures with 8-bit channels: grey or colour, with a matte channel as
// alpha.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

bool DecodeRla(const std::uint8_t* data, std::size_t size, TQBitmap& image);
