// PlayStation textures ("TIM") of 16-bit direct colour.
#pragma once

#include "readers/reader.h"

// Byte 0 is 10 hex (else 2) and byte 1, the version, 0 (else 3). Only pictures of 16-bit
// pixels without a colour table are decoded (flags 2; others 3): the width and height at 16
// and 18, then pixels of red in bits 0-4, green 5-9 and blue 10-14, each widened to 8 bits.
ReadResult ReadTim(const std::string& fileName, TQFile& file, TQBitmap& image);
