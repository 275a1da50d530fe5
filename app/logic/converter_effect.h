// The effects that the converter program (ImageMagick's convert, or a "convert" placed in the
// plug-in folder) computes: "despeckle", "mesh" (an enlargement to twice the size by adaptive
// resizing) and "seam_carving" (a content-aware resize to 500 x 500 pixels, aspect ratio
// ignored). The picture goes to the program as a 32-bit BMP file and comes back as a portable
// map, both in a private temporary folder that is removed afterwards.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "core/bitmap32.h"

// The converter: "convert" in the plug-in folders first, then on the search path; empty when
// it is in neither.
QString FindConverter();

// True for the three effect names above.
bool IsConverterEffect(const std::string& name);

// The converter's arguments for the effect, input and output files included; empty for an
// unknown name. Each is one argument: no shell ever reads them.
QStringList ConverterArguments(const std::string& name, const QString& input,
                               const QString& output);

// Runs the effect `name` on `picture` with the converter `program`. True, with the new picture
// in `result`, when the program ran to its end with status 0 and wrote a portable map that
// reads back. False, with `result` untouched, for an unknown name, an empty picture, a result
// larger than the raster limit, or a program that failed, was killed at the time limit, was
// cancelled or wrote nothing readable.
bool ApplyConverterEffect(const QString& program, const std::string& name, const TBitmap32& picture,
                          TBitmap32& result);
