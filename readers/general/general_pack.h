// The first fallback reader: decoders of general formats chosen by the file's real extension,
// whatever key chose the table reader. Also reads the PNG pictures that plug-ins write.
#pragma once

#include "readers/reader.h"

// Decodes the whole file held by `file` (from its first byte, wherever its position is) with
// the decoder for the extension of `fileName`; 1 when there is none or it fails.
ReadResult ReadWithGeneralPack(const std::string& fileName, TQFile& file, TQBitmap& image);

// True when the general formats have a row for the extension of `fileName`.
bool GeneralPackKnows(const std::string& fileName);
// True when that row's decoder is written (a format still to come declines every file).
bool GeneralPackDecodes(const std::string& fileName);
