// The file image as the handheld readers address it, the test for a leading signature and the
// value of a hexadecimal digit in the formats stored as text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

using FileBytes = std::span<const std::uint8_t>;

inline bool StartsWith(FileBytes bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

// 0 to 15, or -1 for a character that is not a hexadecimal digit.
inline int HexDigitValue(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
