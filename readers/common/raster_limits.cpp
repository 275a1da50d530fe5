#include "readers/common/raster_limits.h"

#include <algorithm>

#include "core/pixel_buffer.h"

bool RasterDescribable(std::int64_t width, std::int64_t height, std::int64_t fileBytes,
                       std::int64_t densestPixelsPerByte) {
    if (width <= 0 || height <= 0 || !RasterFits(width, height)) return false;
    // Both factors are small enough here (a file under 2^31 bytes, a density under 2^16) for
    // the product to stay far inside 64 bits.
    const std::int64_t describable =
        std::clamp<std::int64_t>(fileBytes, 0, std::int64_t(1) << 31) *
        std::clamp<std::int64_t>(densestPixelsPerByte, 0, std::int64_t(1) << 16);
    return width * height <= describable;
}
