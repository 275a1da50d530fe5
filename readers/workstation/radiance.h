// Radiance RGBE pictures ("RAD"): text header lines up to a blank line, the resolution line
// ("-Y height +X width"), then scanlines of red, green, blue and a shared exponent, each
// scanline either flat or run-length packed channel by channel.
#pragma once

#include "readers/reader.h"

// Each channel becomes value x 2^(exponent - 136) x 255 without its fraction, at most 255. A width
// or height of 0 or missing is 2; over 3000 is 4.
ReadResult ReadRadiance(const std::string& fileName, TQFile& file, TQBitmap& image);
