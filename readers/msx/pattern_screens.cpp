/*
 * Renders the character screens of the first MSX from a binary save. Each reader checks the FE 00
 * mark, fetches its tables through MsxBlock so that a short file reads as zeros, and walks the
 * raster one cell line at a time. SCREEN 2 turns each pattern bit into one of two colours held in
 * the colour byte at the same index. SCREEN 3 turns each byte into two blocks.
 */
#include "readers/msx/pattern_screens.h"

#include <vector>

#include "readers/msx/palette.h"
#include "readers/msx/video_memory.h"

namespace {

constexpr int kCellColumns = 32;
constexpr int kCellSize = 8;

constexpr int kScreen2Width = 256;
constexpr int kScreen2Height = 192;
constexpr std::size_t kScreen2TableBytes = 6144;
constexpr std::size_t kScreen2Patterns = MsxSaveOffset(0x0000);
constexpr std::size_t kScreen2Colours = MsxSaveOffset(0x2000);  // 8199

constexpr int kScreen3Width = 64;
constexpr int kScreen3Height = 48;
constexpr std::size_t kScreen3TableBytes = 1536;

// The table byte for line l of cell (row, column).
constexpr std::size_t CellByte(int row, int column, int line) {
    return std::size_t((row * kCellColumns + column) * kCellSize + line);
}

}  // namespace

ReadResult ReadMsxScreen2(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!IsMsxBinarySave(bytes)) return kReadCannotOpen;
    // There are two spares because both tables may need padding and must stay alive together.
    std::vector<std::uint8_t> sparePatterns, spareColours;
    const std::span<const std::uint8_t> patterns =
        MsxBlock(bytes, kScreen2Patterns, kScreen2TableBytes, sparePatterns);
    const std::span<const std::uint8_t> colours =
        MsxBlock(bytes, kScreen2Colours, kScreen2TableBytes, spareColours);
    image.SetSize(kScreen2Width, kScreen2Height);
    for (int y = 0; y < kScreen2Height; ++y) {
        TPixel* row = image.ScanLine(y);
        for (int column = 0; column < kCellColumns; ++column) {
            const std::size_t at = CellByte(y / kCellSize, column, y % kCellSize);
            const TPixel set = kMsxScreen2Palette[colours[at] >> 4];
            const TPixel clear = kMsxScreen2Palette[colours[at] & 15];
            for (int bit = 0; bit < kCellSize; ++bit)
                row[column * kCellSize + bit] = (patterns[at] << bit) & 0x80 ? set : clear;
        }
    }
    return kReadOk;
}

ReadResult ReadMsxScreen3(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!IsMsxBinarySave(bytes)) return kReadCannotOpen;
    std::vector<std::uint8_t> spare;
    const std::span<const std::uint8_t> blocks =
        MsxBlock(bytes, kMsxSaveHeaderBytes, kScreen3TableBytes, spare);
    image.SetSize(kScreen3Width, kScreen3Height);
    for (int y = 0; y < kScreen3Height; ++y) {
        TPixel* row = image.ScanLine(y);
        for (int column = 0; column < kCellColumns; ++column) {
            // Six cell rows fill the 48 lines; column c fills pixels 2c and 2c + 1.
            const std::uint8_t pair = blocks[CellByte(y / kCellSize, column, y % kCellSize)];
            row[2 * column] = kMsxDefaultPalette[pair >> 4];
            row[2 * column + 1] = kMsxDefaultPalette[pair & 15];
        }
    }
    return kReadOk;
}
