// Recognising a picture by its first bytes, for data that comes without a file name (standard
// input). Only formats with a telling signature are recognised; the rest have no extension
// and are left to the JPEG signature search and the plug-ins, which look at content too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The extension (with its dot, lower case) of the format the bytes start like, or "".
std::string ExtensionFromContent(const std::uint8_t* data, std::size_t size);
