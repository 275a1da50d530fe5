#include "readers/handheld/bit_rows.h"

#include <algorithm>

#include "readers/common/pixel_rows.h"

void DecodeBitRows(FileBytes bytes, std::size_t at, std::size_t rowBytes, TPixel clear, TPixel set,
                   TQBitmap& image) {
    Palette256 palette{};
    palette[0] = clear;
    palette[1] = set;
    const int width = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        const std::size_t rowAt = at + std::size_t(y) * rowBytes;
        if (rowAt >= bytes.size()) break;
        const int count = WholePixels(std::int64_t(bytes.size() - rowAt), 1, width);
        ConvertPackedIndexRow(bytes.data() + rowAt, 1, palette, image.ScanLine(y), count);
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
