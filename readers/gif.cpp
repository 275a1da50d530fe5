/*
 * Declines every GIF: each call reports an unsupported format, reading nothing.
 */
#include "readers/gif.h"

ReadResult ReadGif(const std::string&, TQFile&, TQBitmap&) { return kReadUnsupportedFormat; }
