#include "readers/common/png_decoder.h"

bool DecodePng(const std::uint8_t*, std::size_t, TQBitmap&) { return false; }
