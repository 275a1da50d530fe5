// "FTS", "FITS", "FIT": Flexible Image Transport System pictures.
#pragma once

#include "readers/reader.h"

// Header cards of 80 characters ("NAME    = value / comment") up to the END card; the data
// starts at the next multiple of 2880 bytes. SIMPLE must have a value; NAXIS1 and NAXIS2 are
// the width and height, NAXIS3 = 3 makes three planes of red, green and blue. BITPIX 8 holds
// unsigned bytes, BITPIX 16 signed big-endian words, both scaled by BSCALE and shifted by BZERO
// (words to 0..65535, of which the high byte is the level). The first stored row is the bottom
// one. Other sample types and axis layouts give 3.
ReadResult ReadFits(const std::string& fileName, TQFile& file, TQBitmap& image);
