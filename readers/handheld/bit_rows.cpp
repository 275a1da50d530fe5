#include "readers/handheld/bit_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "readers/common/pixel_rows.h"

namespace {

// The four pixels of every nibble, so that a byte of bits becomes two 16-byte copies.
using NibblePixels = std::array<std::array<TPixel, 4>, 16>;

NibblePixels MakeNibblePixels(TPixel clear, TPixel set) {
    NibblePixels table;
    for (unsigned nibble = 0; nibble < 16; ++nibble)
        for (unsigned bit = 0; bit < 4; ++bit)
            table[nibble][bit] = (nibble << bit) & 8 ? set : clear;
    return table;
}

void PutBitRow(const std::uint8_t* source, TPixel* row, int count, const NibblePixels& nibbles) {
    int x = 0;
    for (; x + 8 <= count; x += 8, ++source) {
        std::memcpy(row + x, nibbles[*source >> 4].data(), 16);
        std::memcpy(row + x + 4, nibbles[*source & 15].data(), 16);
    }
    for (int bit = 0; x < count; ++x, ++bit) row[x] = nibbles[(*source << bit & 0x80) >> 4][0];
}

}  // namespace

void DecodeBitRows(FileBytes bytes, std::size_t at, std::size_t rowBytes, TPixel clear, TPixel set,
                   TQBitmap& image) {
    const NibblePixels nibbles = MakeNibblePixels(clear, set);
    const int width = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        const std::size_t rowAt = at + std::size_t(y) * rowBytes;
        if (rowAt >= bytes.size()) break;
        const int count = WholePixels(std::int64_t(bytes.size() - rowAt), 1, width);
        PutBitRow(bytes.data() + rowAt, image.ScanLine(y), count, nibbles);
    }
}

void DecodeColourWordRows(FileBytes bytes, std::size_t at, TPixel (*colour)(std::uint16_t),
                          TQBitmap& image) {
    const std::size_t available = at < bytes.size() ? (bytes.size() - at) / 2 : 0;
    const std::size_t count = std::min(available, image.PixelCount());
    if (count == 0) return;
    const std::uint8_t* source = bytes.data() + at;
    TPixel* pixels = image.Bits();
    for (std::size_t i = 0; i < count; ++i, source += 2)
        pixels[i] = colour(std::uint16_t(source[0] | source[1] << 8));
}
