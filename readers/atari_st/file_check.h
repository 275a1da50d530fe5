// How the table rows of the Atari ST readers recognise their files: by one or two exact sizes,
// by bytes at a fixed place, or both.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct StFileCheck {
    std::size_t size = 0, otherSize = 0;  // the accepted file sizes; 0 when any size will do
    std::string_view signature = {};      // bytes the file must hold at `signatureAt`
    std::size_t signatureAt = 0;

    bool Accepts(std::span<const std::uint8_t> bytes) const {
        if (size != 0 && bytes.size() != size && (otherSize == 0 || bytes.size() != otherSize))
            return false;
        if (signature.empty()) return true;
        return bytes.size() >= signatureAt + signature.size() &&
               std::equal(signature.begin(), signature.end(),
                          bytes.begin() + std::ptrdiff_t(signatureAt),
                          [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
    }
};

// A file of one of the two sizes (or of `size` alone when `otherSize` is 0).
constexpr StFileCheck SizeIs(std::size_t size, std::size_t otherSize = 0) {
    return {.size = size, .otherSize = otherSize};
}

// A file of any size that holds `signature` at `at`.
constexpr StFileCheck StartsWith(std::string_view signature, std::size_t at = 0) {
    return {.signature = signature, .signatureAt = at};
}

// A file of one size that starts with `signature`.
constexpr StFileCheck SizeAndStart(std::size_t size, std::string_view signature) {
    return {.size = size, .signature = signature};
}
