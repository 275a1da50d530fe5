// The two JPEG stages of the open pipeline: files named as JPEG go straight to the codec, and
// as a last resort a JPEG stream is looked for anywhere inside a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bitmap32.h"
#include "core/qfile.h"
#include "readers/read_result.h"

// Both stages refuse files larger than this.
constexpr std::int64_t kMaxJpegStageFileSize = 20971520;

// True for the extensions that go straight to the JPEG codec: JPE, JPG, JPEG, JFIF and JFI.
bool IsJpegExtension(const std::string& upperExtension);

// Decodes `fileName` as a JPEG when `upperExtension` is JPE, JPG, JPEG, JFIF or JFI; 0 with the
// picture in `bitmap`, else 2. EXIF orientation is not applied.
ReadResult LoadJpegDirect(const std::string& fileName, const std::string& upperExtension,
                          TBitmap32& bitmap);

// Finds the first FF D8 FF E0 (a JPEG start followed by its APP0 marker) in the file and
// decodes the JPEG from there; 0 with the picture in `bitmap`, else 2.
ReadResult ScanEmbeddedJpeg(const std::string& fileName, TBitmap32& bitmap);

// Offset of the first occurrence of `pattern` in `bytes`, or -1.
std::int64_t FindSignature(const std::vector<std::uint8_t>& bytes,
                           const std::vector<std::uint8_t>& pattern);
std::int64_t FindSignature(ByteView bytes, const std::vector<std::uint8_t>& pattern);
