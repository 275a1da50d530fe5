// Photoshop PSD/PDD pictures: the merged image that every file carries after its layers, in
// bitmap, grey, indexed, RGB, CMYK, multichannel, duotone and Lab modes, at 1, 8 and 16 bits
// per sample, stored plain or PackBits-packed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

// False for what it cannot decode: other signatures, 32-bit samples, zip-packed data, damaged
// headers. Sixteen-bit samples keep their high byte.
bool DecodePsd(const std::uint8_t* data, std::size_t size, TQBitmap& image);
