// "DEEP" true-colour interchange files: a FORM of type "DEEP" whose DLOC chunk gives the size
// and whose DBOD chunk holds red, green, blue and a spare byte per pixel, rows top first.
#pragma once

#include "readers/reader.h"

// A file not starting with "FORM" gives 2, another form type 3, a form without DLOC or
// without DBOD after it 2. Pixels the DBOD chunk no longer holds stay 0.
ReadResult ReadDeep(const std::string& fileName, TQFile& file, TQBitmap& image);
