// How the program names itself to a Linux desktop: the MIME types it gives the extensions no
// other program has claimed, and the Exec line of its menu entry.
#pragma once

#include <QString>

// The desktop entry's file name, also the id that mimeapps.list names.
inline constexpr const char* kDesktopEntryName = "kezsviewer.desktop";

// The type of files with `extension` (upper or lower case, without the dot) when no other
// program claims it: "image/x-kezsviewer-" and the extension in lower case, with every
// character other than a-z, 0-9 and "_" written as "-" and two hex digits ("B&W" gives
// image/x-kezsviewer-b-26w), so that the name is a valid media type.
QString OwnMimeTypeFor(const QString& extension);

// True for the types OwnMimeTypeFor makes.
bool IsOwnMimeType(const QString& type);

// The Exec value that runs `program` with one file: the path quoted when it holds a character
// the desktop would read as syntax, escaped as desktop entries ask (percent signs doubled,
// backslashes of the quoting doubled again by the string escape), then " %f". A path with "%"
// in it is run through env.
QString DesktopExecValue(const QString& program);
