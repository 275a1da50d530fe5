#include "ops/common/color_text.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole of `digits` as a number in `base`, or 0 when it is not one or does not fit.
std::int32_t WholeNumber(std::string_view digits, int base) {
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return 0;
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (error != std::errc() || stop != end) return 0;
    return value;
}

// Up to `count` characters of `text` starting at the 1-based position `first`, the way a
// substring by position behaves: positions before 1 start at 1, and nothing past the end.
std::string_view Piece(std::string_view text, std::ptrdiff_t first, std::ptrdiff_t count) {
    if (first < 1) first = 1;
    if (count <= 0 || first > static_cast<std::ptrdiff_t>(text.size())) return {};
    return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}

// 1-based position of the first comma at or after position `from`, 0 when there is none.
std::ptrdiff_t CommaFrom(std::string_view text, std::ptrdiff_t from) {
    const std::size_t found = text.find(',', static_cast<std::size_t>(from - 1));
    return found == std::string_view::npos ? 0 : static_cast<std::ptrdiff_t>(found) + 1;
}

}  // namespace

TPixel ParseColorText(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1, 6);
        // A sign is not a hex digit.
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) return 0;
        return static_cast<TPixel>(WholeNumber(digits, 16));
    }
    std::string bare;
    bare.reserve(text.size());
    for (char c : text)
        if (c != '(' && c != ')' && c != ' ') bare.push_back(c);
    const std::string_view parts = bare;
    const std::ptrdiff_t first = CommaFrom(parts, 1);
    const std::ptrdiff_t second = CommaFrom(parts, first + 1);
    const auto channel = [](std::string_view digits) {
        const std::int32_t value = WholeNumber(digits, 10);
        return static_cast<TPixel>(value < 0 ? 0 : (value > 255 ? 255 : value));
    };
    const TPixel red = channel(Piece(parts, 1, first - 1));
    const TPixel green = channel(Piece(parts, first + 1, second - first - 1));
    const TPixel blue = channel(Piece(parts, second + 1, 9));
    return (red << 16) | (green << 8) | blue;
}
