// The display bitmap seen as a QImage without copying its pixels.
#pragma once

#include <QImage>

#include "core/bitmap32.h"

// The image refers to the bitmap's memory: it is valid while the bitmap lives unchanged.
inline QImage WrapBitmap(const TBitmap32& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  qsizetype(bitmap.Width()) * 4, QImage::Format_ARGB32);
}
