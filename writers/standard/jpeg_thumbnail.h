// The small JPEG pictures of the folder browser's thumbnail grid.
#pragma once

#include <cstdint>
#include <vector>

#include "core/qbitmap.h"

// Each target pixel is the average of the source area it covers (alpha dropped, every pixel
// opaque); the aspect ratio is not kept. Sizes below 1 give an empty raster.
TQBitmap AreaAverage(const TQBitmap& source, int width, int height);

// The raster stretched to width x height by AreaAverage and encoded as a progressive JPEG of
// quality 50. Throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> MakeJpegThumbnail(const TQBitmap& raster, int width, int height);
