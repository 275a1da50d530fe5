// Reading back the PPM pictures that plug-in programs write.
#pragma once

#include <QString>

#include "core/bitmap32.h"

// Reads a binary PPM (P6) or PGM (P5): comment lines in the header, any maximum value up to
// 65535 (16-bit samples are big-endian) scaled to 8 bits. Pixels the file is too short for are
// black. False when the file is empty, not such a picture, or too large for a raster.
bool ReadPpm(const QString& fileName, TBitmap32& bitmap);
