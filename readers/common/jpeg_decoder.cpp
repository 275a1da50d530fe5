#include "readers/common/jpeg_decoder.h"

bool DecodeJpeg(const std::uint8_t*, std::size_t, TQBitmap&) { return false; }
