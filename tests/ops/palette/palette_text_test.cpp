// Colour text and the three palette file formats: what each gives, and the files refused whole.
#include "ops/palette/palette_text.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

// The text with every "\n" replaced by `lineEnd`.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string result;
    for (char c : text) result += c == '\n' ? lineEnd : std::string(1, c);
    return result;
}

TEST(PaletteFromText, ReadsItemsAndRefusesTheWholeTextForOneBadItem) {
    const struct {
        const char* text;
        TPalette palette;
    } cases[] = {
        {"ff8000", {0xFFFF8000}},
        {"6e3232,BB5735,00e436", {0xFF6E3232, 0xFFBB5735, 0xFF00E436}},
        {"1ff0000,ff", {0xFFFF0000, 0xFF0000FF}},  // bits above the colour are dropped
        {"", {}},
        {"ff0000,", {}},
        {"ff0000, 00ff00", {}},
        {"ff00zz", {}},
        {"123456789", {}},  // more than 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(PaletteFromText(c.text), c.palette) << c.text;
    const TPalette palette = {0xFF000000, 0xFFABCDEF, 0xFF0A0B0C};
    EXPECT_EQ(PaletteText(palette), "000000,abcdef,0a0b0c");
    EXPECT_EQ(PaletteFromText(PaletteText(palette)), palette);
}

// Every file is written with LF, CR LF and CR line ends: Windows files end their lines in
// CR LF, and a CR left on a line would make its colour unreadable.
TEST(ReadPaletteFile, ReadsEachFormatWithAnyLineEnd) {
    const struct {
        const char* name;
        std::string text;
        TPalette palette;
    } cases[] = {
        {"paint.net",
         ";paint.net Palette File\n;Colors: aarrggbb\nFFFF0000\nFF00FF00\n",
         {0xFFFF0000, 0xFF00FF00}},
        {"paint.net's own header, alpha not used",
         "; paint.net Palette File\n; comment\n\n80FFFFFF\n00000000",
         {0xFFFFFFFF, 0xFF000000}},
        {"JASC, the comma line skipped",
         "JASC-PAL\n0100\n3\n255 128 0\n255,128,0\n0 0 255\n",
         {0xFFFF8000, 0xFF0000FF}},
        {"GIMP with its headers",
         "GIMP Palette\nName: Sunset\nColumns: 4\n#\n# comment\n255 128   0\tff8000\n\n"
         "  0  16  32\t001020 \n",
         {0xFFFF8000, 0xFF001020}},
        {"byte order mark", "\xEF\xBB\xBFJASC-PAL\n0100\n1\n1 2 3\n", {0xFF010203}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
            const std::string file = dir.Write("palette", WithLineEnds(c.text, lineEnd));
            TPalette palette;
            EXPECT_TRUE(ReadPaletteFile(file, palette)) << c.name;
            EXPECT_EQ(palette, c.palette) << c.name;
        }
    }
}

// A file that is not a palette, or holds one line that is not a colour, gives nothing at all.
TEST(ReadPaletteFile, RefusesWholeFilesThatAreNotPalettes) {
    static constexpr char kJunk[] = {'\x89', 'P', 'N',  'G', '\r', '\n', '\x1a', '\n', '\0',
                                     '\0',   ';', '\r', 'p', 'a',  'i',  'n',    't',  '\xff'};
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"no known first line", "Palette\nff0000\n"},
        {"binary junk", std::string(kJunk, sizeof kJunk)},
        {"paint.net bad hex", ";paint.net\nFFFF0000\nFFGG0000\n"},
        {"paint.net nine digits", ";paint.net\nFFFF00001\n"},
        {"paint.net comments only", ";paint.net\n; nothing here\n"},
        {"GIMP colour named by a word", "GIMP Palette\n255 255 255\tUntitled\n"},
        {"GIMP header without #", "GIMP Palette\nTitle: x\n0 0 0\t000000\n"},
        {"GIMP short line", "GIMP Palette\nff00\n"},
        {"GIMP no colours", "GIMP Palette\nName: x\n#\n"},
        {"JASC value over 255", "JASC-PAL\n0100\n1\n300 0 0\n"},
        {"JASC not a number", "JASC-PAL\n0100\n1\n12 x 0\n"},
        {"JASC negative", "JASC-PAL\n0100\n1\n-1 0 0\n"},
        {"JASC empty list", "JASC-PAL\n0100\n0\n"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        for (const char* lineEnd : {"\n", "\r\n"}) {
            const std::string file = dir.Write("palette", WithLineEnds(c.text, lineEnd));
            TPalette palette = {0xFF123456};
            EXPECT_FALSE(ReadPaletteFile(file, palette)) << c.name;
            EXPECT_EQ(palette, TPalette{0xFF123456}) << c.name;
        }
    }
    TPalette palette;
    EXPECT_FALSE(ReadPaletteFile(dir.File("missing.gpl"), palette));
    EXPECT_FALSE(ReadPaletteFile(dir.Path(), palette));  // a folder
}

// The most colours a file may list, and the largest file read.
TEST(ReadPaletteFile, LimitsColoursAndFileSize) {
    const auto paintNet = [](std::size_t colours, std::size_t padding) {
        std::string text = ";paint.net" + std::string(padding, ' ') + "\n";
        for (std::size_t i = 0; i < colours; ++i) text += "FF102030\n";
        return text;
    };
    TempDir dir;
    TPalette palette;
    EXPECT_TRUE(ReadPaletteFile(dir.Write("full.txt", paintNet(kMaxPaletteColours, 0)), palette));
    EXPECT_EQ(palette.size(), kMaxPaletteColours);
    EXPECT_FALSE(
        ReadPaletteFile(dir.Write("over.txt", paintNet(kMaxPaletteColours + 1, 0)), palette));
    const std::string large = paintNet(1, std::size_t(kMaxPaletteFileSize) - 20);
    ASSERT_EQ(large.size(), std::size_t(kMaxPaletteFileSize));
    EXPECT_TRUE(ReadPaletteFile(dir.Write("large.txt", large), palette));
    EXPECT_FALSE(ReadPaletteFile(dir.Write("huge.txt", large + "\n"), palette));
}

}  // namespace
