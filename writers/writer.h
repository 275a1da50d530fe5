// The shape shared by every format writer: the display bitmap being saved (read only), a new
// raster the writer fills at the size it needs (CopyBitmap32ToQBitmap or ResampleToQBitmap)
// and may reduce in place, and an empty memory stream that receives the complete file image.
// A writer never opens files and never shows messages. It accepts any picture size (a format
// of fixed size resamples whatever it gets) with one exception: a format whose header keeps
// the width or height in a field too small for the picture's refuses it, writing nothing,
// rather than store a size that has wrapped.
#pragma once

#include "core/bitmap32.h"
#include "core/qbitmap.h"
#include "core/qfile.h"

enum class WriteResult {
    Written,   // the stream holds the complete file
    TooLarge,  // the picture's size does not fit the format's size fields; nothing written
};

// What the save shows for WriteResult::TooLarge.
inline constexpr const char* kPictureTooLargeMessage = "The picture is too large for this format";

using WriterFunction = WriteResult (*)(const TBitmap32& source, TQBitmap& work, TQFile& out);
