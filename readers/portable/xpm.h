// "XPM": X pixmaps, version 3 (C source text).
#pragma once

#include "readers/reader.h"

// "/* XPM */", then an array of strings: "width height colours characters-per-pixel", one
// string per colour (its characters, then pairs of a visual key and a colour, of which "c" is
// taken, else "g", "g4" or "m"), and one string per row. Colours are "#" and hexadecimal
// digits, "None" (transparent) or an X colour name; a name the program does not know is black.
// Version 2 files give 3.
ReadResult ReadXpm(const std::string& fileName, TQFile& file, TQBitmap& image);
