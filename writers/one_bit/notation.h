// The little notation in which the one-bit format table spells the bytes around the pixel
// data. Tokens are separated by spaces:
//   4E        one byte, two hexadecimal digits
//   1000*01   a run: the byte 01 written 1000 times
//   'NLM '    the characters between the quotes, spaces included
//   w8 h8     the picture's width or height as one byte
//   w16 h16   ... as a 16-bit little-endian word
//   w16be h16be  ... as a 16-bit big-endian word
//   wdec hdec ... in decimal text
// The parser is constexpr so that the table is checked when the program is compiled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace one_bit_notation {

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

template <typename Emit>
constexpr void EmitDecimal(int value, Emit& emit) {
    if (value >= 10) EmitDecimal(value / 10, emit);
    emit(static_cast<std::uint8_t>('0' + value % 10));
}

// One size token (w8, h16be, wdec, ...); false when the token is not one.
template <typename Emit>
constexpr bool EmitSize(std::string_view token, int width, int height, Emit& emit) {
    if (token.size() < 2 || (token[0] != 'w' && token[0] != 'h')) return false;
    const int value = token[0] == 'w' ? width : height;
    const std::string_view form = token.substr(1);
    const auto low = static_cast<std::uint8_t>(value & 0xFF);
    const auto high = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    if (form == "8") {
        emit(low);
    } else if (form == "16") {
        emit(low);
        emit(high);
    } else if (form == "16be") {
        emit(high);
        emit(low);
    } else if (form == "dec") {
        EmitDecimal(value < 0 ? 0 : value, emit);
    } else {
        return false;
    }
    return true;
}

}  // namespace one_bit_notation

// Calls emit(byte) for every byte that `notation` spells for a picture of width x height.
// Returns false, having stopped at the fault, when the notation is malformed.
template <typename Emit>
constexpr bool ForEachNotationByte(std::string_view notation, int width, int height, Emit emit) {
    using namespace one_bit_notation;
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
