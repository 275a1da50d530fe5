// Photoshop ("PSD", "PDD") and Autodesk Animator ("CEL") pictures: the readers test what the
// program does not decode and hand the rest to the general-formats decoders.
#pragma once

#include "readers/reader.h"

// "8BPS" (else 2). Indexed, duotone and colour modes 5, 6 and above 9 are 3, and so are
// multichannel pictures of more than one 8-bit channel: the general-formats decoder and the
// plug-ins take those.
ReadResult ReadPsd(const std::string& fileName, TQFile& file, TQBitmap& image);

// The word 9119 hex at 0 (else 2); a 32-byte header, 256 colours of 6-bit levels and one
// index a pixel.
ReadResult ReadCel(const std::string& fileName, TQFile& file, TQBitmap& image);
