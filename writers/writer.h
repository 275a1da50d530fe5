// The shape shared by every format writer: the display bitmap being saved (read only), a new
// raster the writer fills at the size it needs (CopyBitmap32ToQBitmap or ResampleToQBitmap)
// and may reduce in place, and an empty memory stream that receives the complete file image.
// A writer never opens files, never shows messages and accepts any picture size; a format of
// fixed size resamples whatever it gets.
#pragma once

#include "core/bitmap32.h"
#include "core/qbitmap.h"
#include "core/qfile.h"

using WriterFunction = void (*)(const TBitmap32& source, TQBitmap& work, TQFile& out);
