/*
 * Tokenises C source text held in a byte span. SkipCSpace passes white space, block comments and
 * line comments. CArrayValues walks an initialiser's values, converting each one with C literal
 * rules, and CStringLiterals collects the characters of successive quoted strings. Both classes
 * keep a view of the bytes and a position that only moves forward, so each Next call resumes where
 * the last one stopped. Because they hold only a view, the bytes must outlive them.
 */
#include "readers/portable/c_source.h"

#include <algorithm>

#include "readers/portable/header_text.h"

namespace portable {

namespace {

std::int64_t CNumber(std::string_view text) {
    int base = 10;
    // "0x" alone is too short for hexadecimal and takes the octal branch: the "0" is removed, "x"
    // is not a digit, and the result is 0.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        text.remove_prefix(1);
    }
    // Suffixes such as "u" or "L" do not change the value.
    while (!text.empty() &&
           (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
        text.remove_suffix(1);
    if (text.empty()) return 0;
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(std::uint8_t(c));
        // A digit beyond the base rejects the whole literal, so octal "09" and decimal "1a" both
        // give 0.
        if (digit < 0 || digit >= base) return 0;
        // The value saturates at the ceiling instead of overflowing.
        value = std::min(value * base + digit, kNumberCeiling);
    }
    return value;
}

}  // namespace

void SkipCSpace(std::string_view text, std::size_t& at) {
    while (at < text.size()) {
        if (IsHeaderSpace(std::uint8_t(text[at]))) {
            ++at;
        } else if (text.substr(at, 2) == "/*") {
            const std::size_t end = text.find("*/", at + 2);
            at = end == std::string_view::npos ? text.size() : end + 2;
        } else if (text.substr(at, 2) == "//") {
            // The line end itself is left in place and is skipped as white space on the next pass.
            at = std::min(text.find_first_of("\r\n", at), text.size());
        } else {
            return;
        }
    }
}

// Reading starts just past the brace. A brace position outside the text starts at the end, so the
// first Next returns false.
CArrayValues::CArrayValues(std::span<const std::uint8_t> bytes, std::size_t openBrace)
    : text_(AsText(bytes)), at_(openBrace < text_.size() ? openBrace + 1 : text_.size()) {}

bool CArrayValues::Next(std::int64_t& value) {
    while (at_ < text_.size()) {
        SkipCSpace(text_, at_);
        // Reaching the closing brace moves the position to the end of the text, so every later
        // call also returns false.
        if (at_ >= text_.size() || text_[at_] == '}') {
            at_ = text_.size();
            return false;
        }
        if (text_[at_] == ',') {
            ++at_;
            continue;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != '/' &&
               !IsHeaderSpace(std::uint8_t(text_[at_])))
            ++at_;
        if (at_ == start) {  // a lone "/" that starts no comment
            ++at_;
            continue;
        }
        value = CNumber(text_.substr(start, at_ - start));
        return true;
    }
    return false;
}

CStringLiterals::CStringLiterals(std::span<const std::uint8_t> bytes, std::size_t at)
    : text_(AsText(bytes)), at_(std::min(at, text_.size())) {}

bool CStringLiterals::Next(std::string& literal) {
    literal.clear();
    while (at_ < text_.size()) {
        SkipCSpace(text_, at_);
        if (at_ >= text_.size()) return false;
        // Anything outside a literal, such as a declaration or a comma, is stepped over one
        // character at a time.
        if (text_[at_] != '"') {
            ++at_;
            continue;
        }
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            // An escaped character is kept as written, so "\n" yields 'n' and "\"" yields a quote
            // rather than ending the literal.
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
            literal.push_back(text_[at_]);
        }
        // If the file ends inside the literal, the position passes the size by one, which still
        // ends every later call.
        ++at_;  // the closing quote
        return true;
    }
    return false;
}

}  // namespace portable
