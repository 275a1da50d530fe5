// Reading and writing pictures for kezconv: through the viewer's own open pipeline and save
// route, with "-" standing for standard input and standard output. Each function reports a
// failure as the one-line message the viewer would show, naming the file.
#pragma once

#include <QString>
#include <string>

#include "core/bitmap32.h"

struct OpenedPicture {
    TBitmap32 bitmap;
    QString decodedBy;  // which decoder produced it
};

// Opens `fileName` ("-": standard input, recognised by content). False with `message` set on
// failure.
bool OpenPicture(const std::string& fileName, OpenedPicture& picture, std::string& message);

// Writes `bitmap` as `fileName` in the format its extension names, atomically; "-" writes
// standard output in the format `format`. False with `message` set on failure.
bool WritePicture(const std::string& fileName, const std::string& format, const TBitmap32& bitmap,
                  std::string& message);
