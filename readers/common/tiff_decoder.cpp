#include "readers/common/tiff_decoder.h"

bool DecodeTiff(const std::uint8_t*, std::size_t, TQBitmap&) { return false; }
