/*
 * Turns little-endian 16-bit colour words into pixels in image order, stopping when either the
 * file's whole words or the image's pixels run out.
 */
#include "readers/handheld/bit_rows.h"

#include <algorithm>

void DecodeColourWordRows(FileBytes bytes, std::size_t at, TPixel (*colour)(std::uint16_t),
                          TQBitmap& image) {
    // An odd trailing byte is dropped, and `at` at or past the end gives no words.
    const std::size_t available = at < bytes.size() ? (bytes.size() - at) / 2 : 0;
    const std::size_t count = std::min(available, image.PixelCount());
    if (count == 0) return;
    const std::uint8_t* source = bytes.data() + at;
    TPixel* pixels = image.Bits();
    for (std::size_t i = 0; i < count; ++i, source += 2)
        pixels[i] = colour(std::uint16_t(source[0] | source[1] << 8));
}
