/*
 * Draws a palette file as a chart. Each pixel's row and column, divided by 20, choose one of 128
 * two-byte entries, and every twentieth row and column stays black as a dividing line.
 */
#include "readers/msx/palette_files.h"

#include <algorithm>

#include "readers/msx/palette.h"

namespace {

constexpr int kSwatch = 20;
constexpr int kColumns = 16;
constexpr int kRows = 8;
constexpr int kWidth = kColumns * kSwatch + 1;  // 321, a closing line on the right
constexpr int kHeight = kRows * kSwatch + 1;    // 161, and one at the bottom

}  // namespace

ReadResult ReadMsxPaletteFile(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (bytes.size() != 256 && bytes.size() != 257) return kReadCannotOpen;
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = image.ScanLine(y);
        if (y % kSwatch == 0) {
            std::fill_n(row, kWidth, kOpaqueBlack);
            continue;
        }
        const std::size_t entry = std::size_t(y / kSwatch) * kColumns;
        for (int x = 0; x < kWidth; ++x) {
            if (x % kSwatch == 0) {
                row[x] = kOpaqueBlack;
                continue;
            }
            // Pixel (45, 30) falls in swatch row 1, column 2: entry 18, at bytes 36 and 37. Entry
            // 127 ends at byte 255, so a 257th byte is not read.
            const std::size_t at = 2 * (entry + std::size_t(x / kSwatch));
            row[x] = MsxPaletteEntry(bytes[at], bytes[at + 1]);
        }
    }
    return kReadOk;
}
