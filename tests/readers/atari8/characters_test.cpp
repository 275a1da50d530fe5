// Character-cell pictures: "ALL" screens drawn through their own fonts and "MCH" cells coloured
// by per-row tables, both encoded here from the index picture.
#include "readers/atari8/characters.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/readers/atari8/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace atari8_reference;

// The registers of an "ALL" file; their lowest bit does not count.
const Bytes kAllRegisters = {0x91, 0x31, 0xC1, 0x0F, 0xA0};

// An "ALL" file: font numbers, `fonts` fonts, 24 rows of 40 character codes, five registers.
// Character c of font f draws the index picture shifted by c + f, so each glyph differs.
struct AllFile {
    Bytes bytes;
    std::vector<int> fontOfRow;
    std::vector<int> codes;
};

std::uint8_t Glyph(int font, int code, int line) {
    std::uint8_t byte = 0;
    for (int pair = 0; pair < 4; ++pair)
        byte |= std::uint8_t(Pattern(pair + code, line + font, 4) << (6 - 2 * pair));
    return byte;
}

AllFile MakeAll(int fonts, int fontNumberLimit) {
    AllFile all;
    all.bytes.resize(std::size_t(989 + 1024 * fonts));
    for (int row = 0; row < 24; ++row) {
        all.fontOfRow.push_back(row % fontNumberLimit);
        all.bytes[std::size_t(row)] = std::uint8_t(all.fontOfRow.back());
    }
    for (int font = 0; font < fonts; ++font)
        for (int code = 0; code < 128; ++code)
            for (int line = 0; line < 8; ++line)
                all.bytes[std::size_t(24 + font * 1024 + code * 8 + line)] =
                    Glyph(font, code, line);
    const std::size_t screen = all.bytes.size() - 965;
    for (int cell = 0; cell < 960; ++cell) {
        all.codes.push_back((cell * 37 + cell / 40) % 256);  // both halves of the code range
        all.bytes[screen + std::size_t(cell)] = std::uint8_t(all.codes.back());
    }
    Put(all.bytes, all.bytes.size() - 5, kAllRegisters);
    return all;
}

// Value 0 is register 4, values 1-3 registers 0-2, value 3 register 3 in codes of 128 and up;
// fonts the file lacks draw empty glyphs; the last row is colour 00.
TQBitmap AllExpected(const AllFile& all, int fonts) {
    return Raster(320, 193, [&](int x, int y) {
        if (y == 192) return KnownColour(0x00);
        const int code = all.codes[std::size_t(y / 8 * 40 + x / 8)];
        const int font = all.fontOfRow[std::size_t(y / 8)];
        const int glyph = font < fonts ? Glyph(font, code & 127, y % 8) : 0;
        const int value = (glyph >> (6 - 2 * (x % 8 / 2))) & 3;
        const int registerOf[4] = {4, 0, 1, code & 128 ? 3 : 2};
        return KnownColour(kAllRegisters[std::size_t(registerOf[value])] & 0xFE);
    });
}

TEST(AtariCharacters, AllDrawsEachRowThroughItsFont) {
    const struct { int fonts, fontNumberLimit; } cases[] = {{1, 1}, {3, 3}, {1, 5}, {0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fonts) + " fonts, numbers below " +
                     std::to_string(c.fontNumberLimit));
        const AllFile all = MakeAll(c.fonts, c.fontNumberLimit);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(all.bytes, "ALL", image), kReadOk);
        EXPECT_EQ(FirstDifference(AllExpected(all, c.fonts), image), "");
    }
    TQBitmap image;
    for (const std::size_t size : {2012, 2014, 1024, 988})
        EXPECT_EQ(ReadBytesWithKey(Bytes(size), "ALL", image), kReadCannotOpen) << size;
}

// Five colour tables of 240 bytes, one per pixel row: value 3 takes table 4 in cells whose
// attribute byte has bit 7 set.
TEST(AtariCharacters, MchCellsTakeTheirRowsColourTables) {
    const std::uint8_t tableColours[5] = {0x00, 0x10, 0x21, 0x0E, 0x90};
    Bytes file(12000);
    for (int cell = 0; cell < 1200; ++cell) {
        const std::size_t at = std::size_t(cell) * 9;
        file[at] = cell % 3 == 0 ? 0x80 : 0x7F;
        for (int line = 0; line < 8; ++line) {
            std::uint8_t byte = 0;
            for (int pair = 0; pair < 4; ++pair)
                byte |= std::uint8_t(Pattern(cell % 40 * 4 + pair, cell / 40 * 8 + line, 4)
                                     << (6 - 2 * pair));
            file[at + 1 + std::size_t(line)] = byte;
        }
    }
    // Each table holds its colour with the lowest bit set on odd rows; that bit does not count.
    for (int table = 0; table < 5; ++table)
        for (int y = 0; y < 240; ++y)
            file[10800 + std::size_t(table * 240 + y)] =
                std::uint8_t((tableColours[table] & 0xFE) | (y & 1));
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "MCH", image), kReadOk);
    EXPECT_EQ(FirstDifference(Raster(160, 240,
                                     [&](int x, int y) {
                                         const int cell = y / 8 * 40 + x / 4;
                                         int value = Pattern(x, y, 4);
                                         if (value == 3 && cell % 3 == 0) value = 4;
                                         return KnownColour(tableColours[value] & 0xFE);
                                     }),
                              image),
              "");
    EXPECT_EQ(ReadBytesWithKey(Bytes(11999), "MCH", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes(12001), "MCH", image), kReadCannotOpen);
}

}  // namespace
