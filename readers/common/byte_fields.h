// Fixed-width numbers read from a file image at a given offset, for decoders that address a
// header by its offsets. Bytes beyond the end of the span read as 0, as TQFile's reads do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return at < bytes.size() ? bytes[at] : 0;
}

inline std::uint16_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint16_t(ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8);
}

inline std::uint32_t DWordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t(WordAt(bytes, at)) | std::uint32_t(WordAt(bytes, at + 2)) << 16;
}

inline std::uint16_t WordBEAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint16_t(ByteAt(bytes, at) << 8 | ByteAt(bytes, at + 1));
}

inline std::uint32_t DWordBEAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t(WordBEAt(bytes, at)) << 16 | std::uint32_t(WordBEAt(bytes, at + 2));
}

// The bytes from `at` to the end of the span (none when `at` lies beyond it).
inline std::span<const std::uint8_t> BytesFrom(std::span<const std::uint8_t> bytes,
                                               std::size_t at) {
    return at < bytes.size() ? bytes.subspan(at) : std::span<const std::uint8_t>();
}

// True when the bytes from `at` spell `text` (a signature or a tag); false when the span ends
// before the text does.
inline bool TextAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    if (at > bytes.size() || bytes.size() - at < text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (bytes[at + i] != std::uint8_t(text[i])) return false;
    return true;
}
