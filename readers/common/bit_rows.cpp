/*
 * Turns one-bit rows into pixels through a table of the four pixels of every nibble, built once
 * for each call of DecodeBitRows.
 */
#include "readers/common/bit_rows.h"

#include <cstring>

#include "readers/common/pixel_rows.h"

BitExpansion::BitExpansion(TPixel clear, TPixel set) {
    for (unsigned nibble = 0; nibble < 16; ++nibble)
        for (unsigned bit = 0; bit < 4; ++bit)
            nibbles_[nibble][bit] = (nibble << bit) & 8 ? set : clear;
}

void BitExpansion::PutRow(const std::uint8_t* source, TPixel* row, int count) const {
    int x = 0;
    for (; x + 8 <= count; x += 8, ++source) {
        std::memcpy(row + x, nibbles_[*source >> 4].data(), 16);
        std::memcpy(row + x + 4, nibbles_[*source & 15].data(), 16);
    }
    // Each leftover bit of the last byte picks nibble 8 or 0, whose first pixel is set or clear.
    for (int bit = 0; x < count; ++x, ++bit) row[x] = nibbles_[(*source << bit & 0x80) >> 4][0];
}

void DecodeBitRows(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t rowBytes,
                   TPixel clear, TPixel set, TQBitmap& image) {
    const BitExpansion expansion(clear, set);
    const int width = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        const std::size_t rowAt = at + std::size_t(y) * rowBytes;
        if (rowAt >= bytes.size()) break;
        const int count = WholePixels(std::int64_t(bytes.size() - rowAt), 1, width);
        expansion.PutRow(bytes.data() + rowAt, image.ScanLine(y), count);
    }
}
