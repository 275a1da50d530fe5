// ReadImage: the single entry point to every picture format the program decodes itself.
#pragma once

#include <string>
#include <string_view>

#include "core/qbitmap.h"
#include "core/qfile.h"
#include "readers/read_result.h"

// Files larger than this (1 GiB, the most a memory stream holds) are refused before a byte is
// read. Below it the raster limit is what bounds a picture's memory: the file itself is mapped,
// not copied.
constexpr std::int64_t kMaxImageFileSize = TQFile::kMaxMemorySize;

// Which road decoded a picture (for kezconv --info and the benches).
enum class ReadRoute { None, TableReader, GeneralPack, JpegSignature };

struct ReadDetails {
    std::string key;  // the upper-case extension (or override) that chose the reader
    ReadRoute route = ReadRoute::None;
};

// Reads `fileName` with the reader chosen by its extension (or by `typeOverride` when that is
// not empty), then the general-formats decoders, then the JPEG-signature reader. On kReadOk
// `image` holds the picture; on any other result `image` is reset to 1 x 1. Exceptions that a
// table reader raises (std::bad_alloc, TQFileReadError, ...) reach the caller.
ReadResult ReadImage(const std::string& fileName, std::string_view typeOverride, TQBitmap& image,
                     ReadDetails* details = nullptr);

// The decoding half of ReadImage, after the file checks: the table reader for `key`, then
// both fallbacks, over a stream that holds the whole file. Fuzz targets and benches enter here.
ReadResult ReadImageFromStream(const std::string& fileName, const std::string& key, TQFile& file,
                               TQBitmap& image, ReadDetails* details = nullptr);

const char* ReadRouteName(ReadRoute route);
