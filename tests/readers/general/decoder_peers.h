// Shared by the tests of the general-formats decoders: a decode through the first fallback
// reader, which picks its decoder by the real extension of the file name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qbitmap.h"
#include "readers/read_result.h"

// Our decode of the file `file` by the fallback, whatever its extension.
ReadResult ReadThroughPack(const std::string& file, TQBitmap& image);

// Our decode of `bytes` as a file named "picture" + `extension` (with the dot). The bytes are
// held in a buffer of exactly their size, so that AddressSanitizer sees a read past the end.
ReadResult ReadBytesThroughPack(const std::vector<std::uint8_t>& bytes,
                                const std::string& extension, TQBitmap& image);

// Decodes every prefix of `bytes` cut at `steps` evenly spaced lengths, and every single-byte
// change of the first `headerBytes` bytes to 0x00 and 0xFF: none may crash or read outside the
// buffer, whatever the result. Returns how many of the cut files still decoded.
int DecodeDamagedCopies(const std::vector<std::uint8_t>& bytes, const std::string& extension,
                        int steps, std::size_t headerBytes);
