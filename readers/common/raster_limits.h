// How large a raster a picture file may ask for. Beyond the global cap of RasterFits, a header
// may not claim more pixels than its whole file could describe at the densest encoding its
// format has: a 60-byte file that announces 60000 x 60000 pixels is damaged or hostile, and
// allocating its raster first would cost a gigabyte for nothing. A file that is merely cut
// short still passes, so that its readers can decode whatever it still holds.
#pragma once

#include <cstdint>

// True when width and height are both above 0, the raster fits under MaxRasterPixels(), and
// `fileBytes` bytes at `densestPixelsPerByte` could cover it.
bool RasterDescribable(std::int64_t width, std::int64_t height, std::int64_t fileBytes,
                       std::int64_t densestPixelsPerByte);
