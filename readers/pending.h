// Stand-in reader for families whose decoders are not written yet: it recognises nothing, so
// the general-formats and JPEG-signature fallbacks still get their turn.
#pragma once

#include "readers/reader.h"

ReadResult ReadPendingFamily(const std::string& fileName, TQFile& file, TQBitmap& image);
