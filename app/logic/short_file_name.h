// Fitting a file name into the status panel: the end of the base name gives way to "..." and
// the extension stays.
#pragma once

#include <QString>
#include <functional>

// `name` unchanged when `textWidth(name)` is at most `width`; else the longest base prefix
// for which prefix + "..." + extension fits; "?" when no prefix does.
QString ShortenFileName(const QString& name, const std::function<int(const QString&)>& textWidth,
                        int width);
