// Saving a picture under a file name: the extension picks the route, and the file is written
// atomically (a temporary file beside it, renamed when complete), so a failed save never
// leaves a partial file or harms the one that was there.
#pragma once

#include <string>

#include "core/bitmap32.h"
#include "writers/writer.h"

// The format key of a file name: its extension without the dot, in upper case ("B_W").
std::string FormatKey(const std::string& fileName);

// True when a save under this name would find a writer: .bmp, .jpg, .png, .gif (any case) or
// a key whose writer exists.
bool CanSaveAs(const std::string& fileName);

// The four standard routes.
void SaveBMP(const std::string& fileName, const TBitmap32& bitmap);
void SaveJPG(const std::string& fileName, const TBitmap32& bitmap);
void SavePNG(const std::string& fileName, const TBitmap32& bitmap);
void SaveGIF(const std::string& fileName, const TBitmap32& bitmap);

// The writer dispatch for every other key: runs the key's writer into memory and writes the
// result. Throws SaveError when the key has no writer, the writer produced nothing or refused
// the picture as too large for the format (kPictureTooLargeMessage), in which case nothing is
// written; returns true otherwise.
bool SaveByExtension(const std::string& fileName, const std::string& key, const TBitmap32& source);

// Runs `writer` into memory and writes its file image; what SaveByExtension does once it has
// found the writer. A writer that throws leaves the target untouched.
void SaveWithWriter(const std::string& fileName, const std::string& key, WriterFunction writer,
                    const TBitmap32& source);

// The whole route by extension (.jpg, .png, .bmp, .gif, else the dispatch). Throws SaveError
// or std::runtime_error on failure, leaving any file that was there as it was.
void SaveImageFile(const std::string& fileName, const TBitmap32& bitmap);

// The message for a name whose extension has no writer.
std::string NoWriterMessage(const std::string& fileName);
