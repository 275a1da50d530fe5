// Autodesk Animator CEL and PIC pictures: 256 colours, one index byte per pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

bool DecodeCel(const std::uint8_t* data, std::size_t size, TQBitmap& image);
