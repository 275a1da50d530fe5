#include "readers/atari8/characters.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "readers/atari8/palette.h"
#include "readers/atari8/value_rows.h"

namespace {

constexpr int kColumns = 40;
constexpr int kCellLines = 8;

// The colour of a register byte; its lowest bit does not count.
TPixel RegisterColour(std::uint8_t value) {
    return AtariColour(value & 0xFE);
}

}  // namespace

ReadResult ReadAtariAll(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kFontBytes = 1024, kFonts = 24, kGlyphBytes = 8;
    constexpr std::size_t kScreenFromEnd = 965, kRegistersFromEnd = 5;
    constexpr std::size_t kWithoutFonts = kFonts + kScreenFromEnd;  // 989
    constexpr int kWidth = 320, kHeight = 193, kCellRows = 24;
    const AtariBytes bytes = file.Bytes();
    if (bytes.size() % kFontBytes != kWithoutFonts) return kReadCannotOpen;
    const std::size_t fontCount = (bytes.size() - kWithoutFonts) / kFontBytes;
    const std::uint8_t* screen = bytes.data() + bytes.size() - kScreenFromEnd;
    const std::uint8_t* registers = bytes.data() + bytes.size() - kRegistersFromEnd;
    // Value 0 is the background (register 4), values 1-3 registers 0-2; value 3 takes
    // register 3 instead in characters with bit 7 set.
    AtariValueColours colours = {RegisterColour(registers[4]), RegisterColour(registers[0]),
                                 RegisterColour(registers[1]), RegisterColour(registers[2])};
    const AtariByteExpansion plain(2, 2, colours);
    colours[3] = RegisterColour(registers[3]);
    const AtariByteExpansion inverse(2, 2, colours);
    image.SetSize(kWidth, kHeight);
    // The last row is not part of the screen; it shows colour 00.
    std::fill_n(image.ScanLine(kHeight - 1), kWidth, AtariColour(0));
    for (int y = 0; y < kCellRows * kCellLines; ++y) {
        const int cellRow = y / kCellLines;
        // Each character row names its font; a font the file does not hold has empty glyphs.
        const std::size_t font = bytes[std::size_t(cellRow)];
        const std::uint8_t* glyphs = font < fontCount ? bytes.data() + kFonts + font * kFontBytes +
                                                            std::size_t(y % kCellLines)
                                                      : nullptr;
        TPixel* row = image.ScanLine(y);
        for (int column = 0; column < kColumns; ++column, row += 8) {
            const std::uint8_t code = screen[cellRow * kColumns + column];
            const std::uint8_t glyph = glyphs ? glyphs[(code & 0x7Fu) * kGlyphBytes] : 0;
            const AtariByteExpansion& expansion = code & 0x80 ? inverse : plain;
            std::memcpy(row, expansion.Of(glyph), 8 * sizeof(TPixel));
        }
    }
    return kReadOk;
}

ReadResult ReadAtariMch(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 12000;
    constexpr std::size_t kCellBytes = 9, kTables = 10800, kTableBytes = 240;
    constexpr int kWidth = 160, kHeight = 240;
    if (file.Size() != kSize) return kReadCannotOpen;
    const AtariBytes bytes = file.Bytes();
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Table w gives the colour of value w on this row; value 3 in a cell whose attribute
        // has bit 7 set takes table 4.
        const auto table = [&](std::size_t w) {
            return RegisterColour(bytes[kTables + w * kTableBytes + std::size_t(y)]);
        };
        const TPixel plain[4] = {table(0), table(1), table(2), table(3)};
        const TPixel fifth[4] = {table(0), table(1), table(2), table(4)};
        // The two pixels of each half byte, left one first, for plain cells and for cells
        // with the fifth colour.
        std::array<TPixel, 2> halves[2][16];
        for (unsigned half = 0; half < 16; ++half) {
            halves[0][half] = {plain[half >> 2], plain[half & 3]};
            halves[1][half] = {fifth[half >> 2], fifth[half & 3]};
        }
        const std::size_t cellRow = std::size_t(y / kCellLines) * kColumns;
        TPixel* row = image.ScanLine(y);
        for (int column = 0; column < kColumns; ++column, row += 4) {
            const std::uint8_t* cell = bytes.data() + (cellRow + std::size_t(column)) * kCellBytes;
            const auto& pairs = halves[cell[0] >> 7];
            const unsigned line = cell[1 + y % kCellLines];
            std::memcpy(row, pairs[line >> 4].data(), 2 * sizeof(TPixel));
            std::memcpy(row + 2, pairs[line & 15].data(), 2 * sizeof(TPixel));
        }
    }
    return kReadOk;
}
