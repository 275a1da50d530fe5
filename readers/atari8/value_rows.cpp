/*
 * Builds, once per packing and colour set, a table of the raster pixels each byte value expands
 * to, then draws rows by copying table entries. DecodeAtariValueRows sizes the bitmap and calls
 * PutRow for each row, and PutRow fills bytes past the end of the buffer with the pixels of value
 * 0.
 */
#include "readers/atari8/value_rows.h"

#include <algorithm>
#include <cstring>

namespace {

// A constant pixel count per byte lets each copy be a few fixed-size moves.
template <int kPixels>
void CopyBytes(const AtariByteExpansion& expansion, const std::uint8_t* in, std::size_t count,
               TPixel* row) {
    for (std::size_t i = 0; i < count; ++i, row += kPixels)
        std::memcpy(row, expansion.Of(in[i]), kPixels * sizeof(TPixel));
}

}  // namespace

AtariByteExpansion::AtariByteExpansion(int bitsPerValue, int pixelsPerValue,
                                       const AtariValueColours& colours)
    : pixelsPerByte_(8 / bitsPerValue * pixelsPerValue), pixels_{} {
    const int valuesPerByte = 8 / bitsPerValue;
    const unsigned mask = (1u << bitsPerValue) - 1u;
    for (unsigned byte = 0; byte < 256; ++byte) {
        TPixel* out = &pixels_[byte * 8];
        for (int j = 0; j < valuesPerByte; ++j) {
            // Value j comes from the top bits down; for 2 bits, byte 0xE4 (11 10 01 00) gives
            // colours 3, 2, 1, 0.
            const TPixel colour = colours[(byte >> (8 - bitsPerValue * (j + 1))) & mask];
            for (int w = 0; w < pixelsPerValue; ++w) *out++ = colour;
        }
    }
}

void AtariByteExpansion::PutRow(AtariBytes bytes, std::size_t at, std::size_t rowBytes,
                                TPixel* row) const {
    // Held counts only the requested bytes the buffer has; with `at` at or past the end it is 0,
    // and `in` then stays at the start so no pointer past the buffer is formed.
    const std::size_t held = at < bytes.size() ? std::min(rowBytes, bytes.size() - at) : 0;
    const std::uint8_t* in = bytes.data() + (held ? at : 0);
    switch (pixelsPerByte_) {
        case 2:
            CopyBytes<2>(*this, in, held, row);
            break;
        case 4:
            CopyBytes<4>(*this, in, held, row);
            break;
        // With bits x pixels per value at most 8, the count is 2, 4 or 8, so this is the 8-pixel
        // case.
        default:
            CopyBytes<8>(*this, in, held, row);
            break;
    }
    // Bytes the file does not hold draw as value 0.
    const std::size_t pixels = std::size_t(pixelsPerByte_);
    for (std::size_t i = held; i < rowBytes; ++i)
        std::memcpy(row + i * pixels, Of(0), pixels * sizeof(TPixel));
}

void DecodeAtariValueRows(const AtariValueRows& rows, AtariBytes bytes,
                          const AtariValueColours& colours, TQBitmap& image) {
    const AtariByteExpansion expansion(rows.bitsPerValue, rows.pixelsPerValue, colours);
    image.SetSize(rows.width, rows.height);
    const std::size_t rowBytes = rows.RowBytes();
    for (int y = 0; y < rows.height; ++y)
        expansion.PutRow(bytes, rows.data + std::size_t(y) * rowBytes, rowBytes, image.ScanLine(y));
}

AtariValueColours AtariGreySteps(int step) {
    AtariValueColours colours{};
    for (int value = 0; value < 16; ++value) {
        const std::uint8_t grey = std::uint8_t(ClampToByte(value * step));
        colours[std::size_t(value)] = PackARGB(grey, grey, grey, 255);
    }
    return colours;
}
