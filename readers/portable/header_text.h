// The text that the portable maps and the other self-describing formats keep in front of (or
// instead of) their pixels: white space, "#" comments, decimal and hexadecimal numbers, and
// lines that end in CR, LF or both. Nothing here reads outside the file's bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace portable {

using FileBytes = std::span<const std::uint8_t>;

// Numbers saturate here: far beyond any raster, still far inside 64 bits.
constexpr std::int64_t kNumberCeiling = std::int64_t(1) << 40;

// Space, tab, CR, LF, vertical tab and form feed.
constexpr bool IsHeaderSpace(std::uint8_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsDigit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

// 0 to 15, or -1 for a character that is not a hexadecimal digit.
constexpr int HexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

inline std::string_view AsText(FileBytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline bool StartsWith(FileBytes bytes, std::string_view prefix) {
    return AsText(bytes).starts_with(prefix);
}

// A run of decimal digits as a number; text that is not one (empty, a sign, a letter) is 0.
inline std::int64_t DecimalValue(std::string_view text) {
    if (text.empty()) return 0;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(std::uint8_t(c))) return 0;
        value = std::min(value * 10 + (c - '0'), kNumberCeiling);
    }
    return value;
}

// Hexadecimal digits as a number; text that is not one is 0.
inline std::int64_t HexValue(std::string_view text) {
    if (text.empty()) return 0;
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(std::uint8_t(c));
        if (digit < 0) return 0;
        value = std::min(value * 16 + digit, kNumberCeiling);
    }
    return value;
}

inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsHeaderSpace(std::uint8_t(text.front()))) text.remove_prefix(1);
    while (!text.empty() && IsHeaderSpace(std::uint8_t(text.back()))) text.remove_suffix(1);
    return text;
}

// The line starting at `at`, without its end; `at` moves past the end, which is CR, LF or the
// pair CR LF, so files from every system read alike.
inline std::string_view NextLine(FileBytes bytes, std::size_t& at) {
    const std::string_view text = AsText(bytes);
    if (at >= text.size()) return {};
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end;
    if (at < text.size() && text[at++] == '\r' && at < text.size() && text[at] == '\n') ++at;
    return line;
}

// Walks the header of a portable map: tokens are separated by any run of white space, and a
// "#" starts a comment that runs to the end of its line (or of the file) wherever it stands.
class HeaderCursor {
  public:
    HeaderCursor(FileBytes bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    std::size_t Position() const { return at_; }
    bool AtEnd() const { return at_ >= bytes_.size(); }

    void SkipSpaceAndComments() {
        while (at_ < bytes_.size()) {
            if (bytes_[at_] == '#') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
            } else if (IsHeaderSpace(bytes_[at_])) {
                ++at_;
            } else {
                return;
            }
        }
    }

    // The next token; it ends at white space, at a "#" or at the end of the file.
    std::string_view Token() {
        SkipSpaceAndComments();
        const std::size_t start = at_;
        while (at_ < bytes_.size() && !IsHeaderSpace(bytes_[at_]) && bytes_[at_] != '#') ++at_;
        return AsText(bytes_.subspan(start, at_ - start));
    }

    std::int64_t Number() { return DecimalValue(Token()); }

    // The single white-space byte that separates the last header token from raw data.
    void SkipDataSeparator() {
        if (at_ < bytes_.size()) ++at_;
    }

  private:
    FileBytes bytes_;
    std::size_t at_;
};

}  // namespace portable
