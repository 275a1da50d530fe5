// Pictures of two frames that the machine showed in turn, so that the eye mixed them: each
// pixel is shown as the average of its two colours, channel by channel.
#pragma once

#include "readers/reader.h"

// "DU1", "DUO": 416 x 273, 16 palette words (STE levels x 16), then two frames of 273 rows of
// 26 groups of four interleaved planes. The file's size is not checked; what it does not hold
// reads as index 0.
ReadResult ReadStTwoFrameLow(const std::string& fileName, TQFile& file, TQBitmap& image);

// "DU2": 113576 or 113600 bytes; 832 x 546, 4 palette words (STE levels x 16), then two frames
// of 273 rows of 52 groups of two planes, each averaged row shown twice.
ReadResult ReadStTwoFrameMedium(const std::string& fileName, TQFile& file, TQBitmap& image);
