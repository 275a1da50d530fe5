// The little notation in which the writers' format tables spell the bytes around the pixel
// data. Tokens are separated by spaces:
//   4E        one byte, two hexadecimal digits
//   1000*01   a run: the byte 01 written 1000 times
//   'NLM '    the characters between the quotes, spaces included
//   w8 h8     the picture's width or height as one byte
//   w16 h16   ... as a 16-bit little-endian word
//   w16be h16be  ... as a 16-bit big-endian word
//   w32 h32 w32be h32be  ... as a 32-bit word, little- or big-endian
//   wmax16 hmax16  the last column or row (width - 1, height - 1) as a 16-bit little-endian word;
//             held to 65535 like the other words, since readers that count the size in 16 bits
//             would wrap one more
//   wdec hdec ... in decimal text
//   wdec6 hdec6  ... in decimal text, padded with "0" to at least six digits
//   whex4 hhex4  ... in upper-case hexadecimal text, padded with "0" to at least four digits
// The parser is constexpr so that the tables are checked when the program is compiled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace header_notation {

constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr bool IsDecimal(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

constexpr int Decimal(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// `value` in base 10 or 16 with upper-case digits, at least `digits` of them.
template <typename Emit>
constexpr void EmitNumber(std::uint32_t value, std::uint32_t base, int digits, Emit& emit) {
    if (value >= base || digits > 1) EmitNumber(value / base, base, digits - 1, emit);
    emit(static_cast<std::uint8_t>("0123456789ABCDEF"[value % base]));
}

// How a size token writes its value, and the largest value that form can hold.
struct SizeForm {
    std::string_view name;
    std::int64_t largest;
};

inline constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

inline constexpr SizeForm kSizeForms[] = {
    {"8", 0xFF},         {"16", 0xFFFF},       {"16be", 0xFFFF},
    {"32", 0xFFFFFFFF},  {"32be", 0xFFFFFFFF}, {"max16", 0xFFFF},
    {"dec", kUnlimited}, {"dec6", kUnlimited}, {"hex4", kUnlimited},
};

// The form of a size token (w8, h16be, wdec, ...), or nullptr when the token is not one.
constexpr const SizeForm* SizeFormOf(std::string_view token) {
    if (token.size() < 2 || (token[0] != 'w' && token[0] != 'h')) return nullptr;
    for (const SizeForm& form : kSizeForms)
        if (token.substr(1) == form.name) return &form;
    return nullptr;
}

// One size token; false when the token is not one.
template <typename Emit>
constexpr bool EmitSize(std::string_view token, int width, int height, Emit& emit) {
    const SizeForm* form = SizeFormOf(token);
    if (!form) return false;
    const int size = token[0] == 'w' ? width : height;
    const std::string_view name = form->name;
    const auto value = static_cast<std::uint32_t>(name == "max16" ? size - 1 : size);
    const auto byte = [value](int shift) { return static_cast<std::uint8_t>(value >> shift); };
    if (name == "8") {
        emit(byte(0));
    } else if (name == "16" || name == "max16") {
        emit(byte(0));
        emit(byte(8));
    } else if (name == "16be") {
        emit(byte(8));
        emit(byte(0));
    } else if (name == "32") {
        for (int shift = 0; shift < 32; shift += 8) emit(byte(shift));
    } else if (name == "32be") {
        for (int shift = 24; shift >= 0; shift -= 8) emit(byte(shift));
    } else {
        const std::uint32_t text = size < 0 ? 0 : static_cast<std::uint32_t>(size);
        if (name == "hex4")
            EmitNumber(text, 16, 4, emit);
        else
            EmitNumber(text, 10, name == "dec6" ? 6 : 1, emit);
    }
    return true;
}

}  // namespace header_notation

// Calls emit(byte) for every byte that `notation` spells for a picture of width x height.
// Returns false, having stopped at the fault, when the notation is malformed.
template <typename Emit>
constexpr bool ForEachNotationByte(std::string_view notation, int width, int height, Emit emit) {
    using namespace header_notation;
    std::size_t at = 0;
    while (at < notation.size()) {
        if (notation[at] == ' ') {
            ++at;
            continue;
        }
        if (notation[at] == '\'') {
            const std::size_t close = notation.find('\'', at + 1);
            if (close == std::string_view::npos) return false;
            for (std::size_t i = at + 1; i < close; ++i)
                emit(static_cast<std::uint8_t>(notation[i]));
            at = close + 1;
            continue;
        }
        const std::size_t end = std::min(notation.find(' ', at), notation.size());
        const std::string_view token = notation.substr(at, end - at);
        at = end;
        if (EmitSize(token, width, height, emit)) continue;
        int count = 1;
        std::string_view byte = token;
        if (const std::size_t star = token.find('*'); star != std::string_view::npos) {
            if (!IsDecimal(token.substr(0, star))) return false;
            count = Decimal(token.substr(0, star));
            byte = token.substr(star + 1);
        }
        if (byte.size() != 2 || HexDigit(byte[0]) < 0 || HexDigit(byte[1]) < 0) return false;
        const auto value = static_cast<std::uint8_t>(HexDigit(byte[0]) * 16 + HexDigit(byte[1]));
        for (int i = 0; i < count; ++i) emit(value);
    }
    return true;
}

// The number of bytes `notation` spells, or -1 when it is malformed.
constexpr long NotationLength(std::string_view notation, int width, int height) {
    long length = 0;
    const bool valid =
        ForEachNotationByte(notation, width, height, [&length](std::uint8_t) { ++length; });
    return valid ? length : -1;
}

// The largest width and height whose size tokens in `notation` keep their value: a picture
// wider or taller would be written with a size field that has wrapped.
struct NotationSizeLimit {
    std::int64_t width = header_notation::kUnlimited;
    std::int64_t height = header_notation::kUnlimited;
};

constexpr NotationSizeLimit LargestSizeIn(std::string_view notation) {
    using namespace header_notation;
    NotationSizeLimit limit;
    std::size_t at = 0;
    while (at < notation.size()) {
        if (notation[at] == '\'') {  // quoted text holds no tokens
            const std::size_t close = notation.find('\'', at + 1);
            at = close == std::string_view::npos ? notation.size() : close + 1;
            continue;
        }
        const std::size_t end = std::min(notation.find_first_of(" '", at), notation.size());
        if (const SizeForm* form = SizeFormOf(notation.substr(at, end - at))) {
            std::int64_t& side = notation[at] == 'w' ? limit.width : limit.height;
            side = std::min(side, form->largest);
        }
        at = end == at ? at + 1 : end;
    }
    return limit;
}
