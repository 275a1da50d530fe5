// JPEG decoding through libjpeg-turbo, shared by the JPEG-signature reader, the thumbnail
// cache and the readers of formats that embed JPEG streams.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/qbitmap.h"

// Decodes the JPEG at the start of `data` into `image` (opaque pixels; gray, colour, CMYK and
// YCCK). EXIF orientation is not applied. Returns false when libjpeg rejects the data or the
// picture is larger than a raster may be.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, TQBitmap& image);
