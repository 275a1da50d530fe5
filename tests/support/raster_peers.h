// Shared by the tests of the PC and workstation raster readers: pictures written by
// ImageMagick and netpbm, our decode of a file through the reader its key chooses, and the
// checks that every one of those readers must pass on damaged files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qbitmap.h"
#include "readers/read_result.h"
#include "tests/support/temp_dir.h"

// ImageMagick input for a plasma picture of the given size, followed by `more` options.
std::vector<std::string> Plasma(int width, int height, std::vector<std::string> more = {});

// ImageMagick options that make a picture partly transparent (alpha rising left to right).
extern const std::vector<std::string> kTranslucent;

// The options of `a` followed by those of `b`.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b);

// Writes a picture with ImageMagick's convert; `target` is the output, e.g. "BMP3:x.bmp" or a
// plain file name. Returns the path of the file written.
std::string WriteWithConvert(const TempDir& dir, const std::string& name,
                             const std::vector<std::string>& arguments,
                             const std::string& prefix = "");

// Runs a netpbm program whose standard output is the file `name`; returns its path.
std::string WriteWithNetpbm(const TempDir& dir, const std::string& name,
                            const std::vector<std::string>& command);

// Decodes `file` with netpbm's `program` (e.g. "bmptopnm") into a raster.
bool NetpbmDecode(const std::string& program, const std::string& file, TQBitmap& image);

// Our decode of `file` by the table reader that `key` selects, with no fallback after it.
ReadResult ReadWithKey(const std::string& file, const std::string& key, TQBitmap& image);
ReadResult ReadBytesWithKey(const std::vector<std::uint8_t>& bytes, const std::string& key,
                            TQBitmap& image);

// Cuts `bytes` to `keep` bytes and checks that the reader still succeeds, never reads beyond
// the buffer, and that every pixel it decodes matches the whole file's decode while the pixels
// the cut took away are `missing`. Returns a description of the first fault, or "".
std::string CheckTruncatedDecode(const std::vector<std::uint8_t>& bytes, const std::string& key,
                                 std::size_t keep, TPixel missing = 0);
