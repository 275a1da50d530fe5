// Amiga interchange pictures: planar "ILBM" (up to 8 planes through the colour map, more as
// true colour), chunky "PBM " and contiguous-plane "ACBM" forms; keys "LBM", "ACBM", "IFF",
// "ILBM", "BL1", "BL2", "BL3", "BLK", "HRES16", "LRES32", "LRES64", "HI64", "SIGNED", "I24",
// "IFF24", "ILBM3", "DP2", "ILBM24", "LO", "HI", "16", "32", "8", "DEF", "DP3", "ECS", "ENG",
// "MON", "OPT", "UNFIN" and "AGA".
#pragma once

#include "readers/reader.h"

// A file not starting with "FORM" gives 2, another form type 3. A form without a BMHD chunk or
// without picture data after it gives 2. HAM, extra-half-brite and mask planes are not
// interpreted: the colour planes are combined into colour-map indices whatever the display
// mode, and a mask plane is skipped.
ReadResult ReadIff(const std::string& fileName, TQFile& file, TQBitmap& image);
