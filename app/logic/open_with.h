// "Open with" and "Open as BMP with": handing the shown file, or the picture as a temporary
// bitmap, to another program. Programs are started with an argument list, never through a
// shell, so quotes and $(...) in a file name are only characters of the name.
#pragma once

#include <QString>

#include "core/bitmap32.h"

// Writes the picture as an uncompressed 32-bit BMP into a new temporary file
// "TmpBmp_XXXXXX.bmp", created exclusively and readable by the user alone. The file is kept
// (the other program may still be reading it). Empty on failure.
QString WriteTemporaryBmp(const TBitmap32& bitmap);

// Starts `program` with `file` as its one argument (an empty one when no picture is shown),
// without waiting for it. False when it cannot be started.
bool StartProgramWith(const QString& program, const QString& file);

// True for a file the user may run.
bool IsProgram(const QString& path);

// The caption of a user-added program's item: "Open with " and its name without extension.
QString OpenWithCaption(const QString& program);

// The page `path` of the program's web site, or empty when no site is set.
QString ServerPage(const QString& server, const QString& path);
