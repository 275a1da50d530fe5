/*
 * Writes the text pixel layouts straight into BatchedBytes. Each encoder walks the rows and hands
 * each row to PutPixels, which reserves room for a piece of pixels at a worst-case byte count a
 * pixel, lets a per-pixel lambda write into it and then commits only what was written. Digits come
 * from tables built at compile time. Counts that run across rows, such as the HTML cell count and
 * the VRML value count, live in the encoder and are captured by reference.
 */
#include "writers/colour/text_layouts.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A table cell is kCellStart, the colour's six digits and kCellEnd.
constexpr std::string_view kCellStart = "<td bgcolor=\"#";
// kMost in EncodeHtmlCells adds up the lengths of these two strings, so changing either one still
// reserves enough space.
constexpr std::string_view kCellEnd = "\">";

// The decimal text of every byte value, with its length.
struct DecimalText {
    // Not terminated; only the first `length` characters are used.
    char digits[3];
    std::uint8_t length;
};

// Writes no leading zeros: 7 gives "7" with length 1, 42 gives '4','2' with length 2, and 255
// gives '2','5','5' with length 3. The array is value-initialized, so every length starts at 0
// before it is incremented.
constexpr std::array<DecimalText, 256> MakeDecimalTexts() {
    std::array<DecimalText, 256> texts{};
    for (int value = 0; value < 256; ++value) {
        DecimalText& text = texts[std::size_t(value)];
        if (value >= 100) text.digits[text.length++] = char('0' + value / 100);
        if (value >= 10) text.digits[text.length++] = char('0' + value / 10 % 10);
        text.digits[text.length++] = char('0' + value % 10);
    }
    return texts;
}

constexpr std::array<DecimalText, 256> kDecimalTexts = MakeDecimalTexts();

// Writes the high nibble first: 0xA5 gives 'A','5'. It returns the position after the two digits,
// so calls can be chained.
std::uint8_t* PutHexByte(std::uint8_t* destination, std::uint8_t value) {
    destination[0] = std::uint8_t(kHexDigits[value >> 4]);
    destination[1] = std::uint8_t(kHexDigits[value & 15]);
    return destination + 2;
}

std::uint8_t* PutHexColour(std::uint8_t* destination, TPixel pixel) {
    destination = PutHexByte(destination, RedOf(pixel));
    destination = PutHexByte(destination, GreenOf(pixel));
    return PutHexByte(destination, BlueOf(pixel));
}

// Calls put(pixel, destination) for the pixels of a row from the left, in pieces with room
// for `most` bytes a pixel; put returns the end of what it wrote.
template <typename Put>
void PutPixels(const TPixel* row, int width, std::size_t most, BatchedBytes& out, Put put) {
    // Reserving a piece at a time keeps each Space request to at most kPixelsPerPiece * most
    // bytes, however wide the row is.
    for (int start = 0; start < width; start += kPixelsPerPiece) {
        const int count = std::min(kPixelsPerPiece, width - start);
        std::uint8_t* const begin = out.Space(std::size_t(count) * most);
        std::uint8_t* end = begin;
        // put may write fewer than `most` bytes, and Advance commits only the bytes it actually
        // wrote.
        for (int x = start; x < start + count; ++x) end = put(row[x], end);
        out.Advance(std::size_t(end - begin));
    }
}

void PutText(std::string_view text, BatchedBytes& out) {
    std::copy(text.begin(), text.end(), out.Space(text.size()));
    out.Advance(text.size());
}

}  // namespace

void EncodeCommaValues(PixelView picture, BatchedBytes& out) {
    for (int y = 0; y < picture.height; ++y) {
        bool first = true;
        // Four bytes is the worst case: a comma and three digits. `first` is reset for each row,
        // and it carries over between pieces of the same row, so only a row's first value has no
        // comma before it.
        PutPixels(picture.Row(y), picture.width, 4, out, [&first](TPixel p, std::uint8_t* d) {
            if (!first) *d++ = ',';
            first = false;
            // Only red is read, so the picture must already hold its gray value there.
            const DecimalText& text = kDecimalTexts[RedOf(p)];
            return std::copy(text.digits, text.digits + text.length, d);
        });
        PutText("\r\n", out);
    }
}

void EncodeHtmlCells(PixelView picture, BatchedBytes& out) {
    // The worst case is 14 + 6 + 2 + 2 = 24 bytes a cell: the start, six digits, the end and a CR
    // LF.
    constexpr std::size_t kMost = kCellStart.size() + 6 + kCellEnd.size() + 2;
    std::int64_t cells = 0;
    for (int y = 0; y < picture.height; ++y) {
        PutText("<tr>", out);
        PutPixels(picture.Row(y), picture.width, kMost, out, [&cells](TPixel p, std::uint8_t* d) {
            d = std::copy(kCellStart.begin(), kCellStart.end(), d);
            d = PutHexColour(d, p);
            d = std::copy(kCellEnd.begin(), kCellEnd.end(), d);
            // The count runs over the whole table: with a width of 30, the breaks fall after the
            // 20th cell of the first row and after the 10th cell of the second row.
            if (++cells % 20 == 0) {
                *d++ = '\r';
                *d++ = '\n';
            }
            return d;
        });
    }
}

void EncodeVrmlHexValues(PixelView picture, BatchedBytes& out) {
    std::int64_t values = 0;
    for (int y = picture.height - 1; y >= 0; --y)
        PutPixels(picture.Row(y), picture.width, 9, out, [&values](TPixel p, std::uint8_t* d) {
            *d++ = '0';
            *d++ = 'x';
            d = PutHexColour(d, p);
            *d++ = ++values % 4 == 0 ? '\r' : ' ';
            return d;
        });
}

void EncodeHexDigits(PixelView picture, BatchedBytes& out) {
    for (int y = 0; y < picture.height; ++y)
        PutPixels(picture.Row(y), picture.width, 6, out,
                  [](TPixel p, std::uint8_t* d) { return PutHexColour(d, p); });
}

void EncodePercentDigits(PixelView picture, BatchedBytes& out) {
    const auto putPercent = [](std::uint8_t* d, std::uint8_t value) {
        // Dividing by 256 keeps every result to two digits: 255 gives 25500 / 256 = 99, 128 gives
        // 50 and 0 gives "00".
        const int percent = value * 100 / 256;
        *d++ = std::uint8_t('0' + percent / 10);
        *d++ = std::uint8_t('0' + percent % 10);
        return d;
    };
    for (int y = 0; y < picture.height; ++y)
        PutPixels(picture.Row(y), picture.width, 6, out, [&](TPixel p, std::uint8_t* d) {
            d = putPercent(d, RedOf(p));
            d = putPercent(d, GreenOf(p));
            return putPercent(d, BlueOf(p));
        });
}
