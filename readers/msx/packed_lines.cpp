/*
 * Unpacks lines of 2- or 4-bit palette indices into raster rows. DrawMsxLines finds each line's
 * bytes and target row, and fetches the bytes through MsxBlock so that a short file reads as
 * zeros. It then picks an unpacker by bit depth, and copies the row down when lines are shown more
 * than once.
 */
#include "readers/msx/packed_lines.h"

#include <algorithm>
#include <vector>

#include "readers/msx/video_memory.h"

namespace {

void DecodeNibbles(const std::uint8_t* source, const MsxPalette& palette, TPixel* row, int width) {
    int x = 0;
    for (; x + 1 < width; x += 2, ++source) {
        row[x] = palette[*source >> 4];
        row[x + 1] = palette[*source & 15];
    }
    // An odd width leaves one pixel, which comes from the high nibble of the last byte.
    if (x < width) row[x] = palette[*source >> 4];
}

void DecodePairs(const std::uint8_t* source, const MsxPalette& palette, TPixel* row, int width) {
    for (int x = 0; x < width; ++x) {
        // Pixel 5 lies in byte 1, bits 4-5, so the shift is 6 - 2 = 4.
        const int shift = 6 - 2 * (x & 3);
        row[x] = palette[(source[x >> 2] >> shift) & 3];
    }
}

}  // namespace

void DrawMsxLines(std::span<const std::uint8_t> bytes, const MsxLineLayout& layout,
                  const MsxPalette& palette, const MsxLineRows& rows, TQBitmap& image) {
    const int width = std::min(layout.width, image.Width());
    const std::size_t lineBytes = (std::size_t(width) * std::size_t(layout.bitsPerPixel) + 7) / 8;
    std::vector<std::uint8_t> spare;
    for (int line = 0; line < layout.lines; ++line) {
        // Worked in 64 bits, so that the start plus line times step cannot overflow before the
        // range test.
        const std::int64_t y = std::int64_t(rows.firstRow) + std::int64_t(line) * rows.rowStep;
        if (y < 0 || y >= image.Height()) continue;
        const std::span<const std::uint8_t> source =
            MsxBlock(bytes, layout.start + std::size_t(line) * layout.stride, lineBytes, spare);
        TPixel* row = image.ScanLine(int(y));
        if (layout.bitsPerPixel == 4)
            DecodeNibbles(source.data(), palette, row, width);
        else
            DecodePairs(source.data(), palette, row, width);
        for (int copy = 1; copy < rows.copies && y + copy < image.Height(); ++copy)
            std::copy_n(row, width, image.ScanLine(int(y + copy)));
    }
}
