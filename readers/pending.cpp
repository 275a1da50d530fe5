/*
 * Returns the unsupported-format result for any input without reading the file.
 */
#include "readers/pending.h"

ReadResult ReadPendingFamily(const std::string&, TQFile&, TQBitmap&) {
    return kReadUnsupportedFormat;
}
