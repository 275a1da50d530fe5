// The pieces of C source text that X bitmaps, X pixmaps and C-header images keep their pixels
// in: the numbers of an array initialiser and the contents of string literals. Comments are
// passed over; nothing is read beyond the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace portable {

// The comma-separated numbers of an initialiser, from the "{" at `openBrace` to the "}" that
// closes it (or the end of the file). Numbers are C literals: "0x" hexadecimal, a leading 0
// octal, else decimal; one that is none of these counts as 0.
class CArrayValues {
  public:
    CArrayValues(std::span<const std::uint8_t> bytes, std::size_t openBrace);
    // The next number; false after the last.
    bool Next(std::int64_t& value);

  private:
    std::string_view text_;
    std::size_t at_;
};

// The string literals of the text from `at` on, one after another.
class CStringLiterals {
  public:
    CStringLiterals(std::span<const std::uint8_t> bytes, std::size_t at);
    // The next literal's characters, a backslash taking the character after it as it is; false
    // when no literal is left. A literal that the file's end cuts off is returned as far as it
    // goes.
    bool Next(std::string& literal);
    std::size_t Position() const { return at_; }

  private:
    std::string_view text_;
    std::size_t at_;
};

// Moves `at` past white space and C comments.
void SkipCSpace(std::string_view text, std::size_t& at);

}  // namespace portable
