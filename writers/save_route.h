// Saving a picture under a file name: the extension picks the writer, and the file is written
// atomically (a temporary file beside it, renamed when complete).
#pragma once

#include <string>

#include "core/bitmap32.h"

// True when the extension (any case) has a writer here: .bmp, .jpg, .png or .gif.
bool HasStandardWriter(const std::string& fileName);

// Writes the picture; throws SaveError or std::runtime_error on failure, leaving any file that
// was there before as it was. An extension without a writer throws SaveError too.
void SaveImageFile(const std::string& fileName, const TBitmap32& bitmap);
