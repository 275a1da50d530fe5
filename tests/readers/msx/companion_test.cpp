// Files beside a picture: the palette files of SR5, GL5 and GL6 pictures and the second
// fields of interlaced SCREEN 6 and 7 pictures, found by the picture's own name with the
// companion's extension in any case.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/qfile.h"
#include "readers/extension_table.h"
#include "tests/readers/msx/msx_model.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace msx_model;

ReadResult ReadFromDisk(const std::string& path, const std::string& key, TQBitmap& image) {
    TQFile file(path, "r");
    return FindReader(key)(path, file, image);
}

// Writes the files of one case; empty content makes a folder of that name.
void WriteFiles(const TempDir& dir, const std::map<std::string, Bytes>& files) {
    for (const auto& [name, bytes] : files) {
        if (bytes.empty())
            std::filesystem::create_directory(dir.File(name));
        else
            dir.Write(name, bytes);
    }
}

// A palette file of 256 bytes whose first palette is that of `seed`.
Bytes PaletteFile(int seed) {
    Bytes bytes = DistinctPaletteBytes(seed);
    const Bytes other = DistinctPaletteBytes(seed + 10);
    while (bytes.size() < 256) bytes.insert(bytes.end(), other.begin(), other.end());
    return bytes;
}

TEST(MsxCompanions, Screen5TakesItsPaletteFromAFileBesideIt) {
    // The picture file holds a palette area of its own, which must not be used.
    const Bytes picture = ScreenFile(kScreen5, 1, kLowPalette, 9);
    const TQBitmap startUp = ScreenColours(kScreen5, 1, StartUpColours());
    const TQBitmap second = ScreenColours(kScreen5, 1, PaletteOf(DistinctPaletteBytes(2)));
    const struct {
        const char* name;
        std::map<std::string, Bytes> companions;
        const TQBitmap& expected;
    } cases[] = {
        {"no palette file", {}, startUp},
        {"x.pl5", {{"x.pl5", PaletteFile(2)}}, second},
        {"x.PL5", {{"x.PL5", PaletteFile(2)}}, second},
        {"x.Pl5", {{"x.Pl5", DistinctPaletteBytes(2)}}, second},
        {"the exact spelling first",
         {{"x.pl5", PaletteFile(2)}, {"x.PL5", PaletteFile(3)}},
         second},
        {"a folder x.pl5 is no palette", {{"x.pl5", {}}}, startUp},
        {"another base name", {{"y.pl5", PaletteFile(2)}, {"x.sr5.pl5", PaletteFile(2)}}, startUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFiles(dir, c.companions);
        TQBitmap image;
        ASSERT_EQ(ReadFromDisk(dir.Write("x.sr5", picture), "SR5", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

// A palette file shorter than 32 bytes gives its entries, and black for those it lacks.
TEST(MsxCompanions, ShortPaletteFileReadsZerosPastItsEnd) {
    Bytes shortPalette = DistinctPaletteBytes(2);
    shortPalette.resize(9);
    Palette expected = PaletteOf(shortPalette);
    ASSERT_EQ(expected[4], EntryColour(shortPalette[8], 0));
    ASSERT_EQ(expected[5], kOpaqueBlack);
    TempDir dir;
    dir.Write("x.pl5", shortPalette);
    TQBitmap image;
    ASSERT_EQ(
        ReadFromDisk(dir.Write("x.sr5", ScreenFile(kScreen5, 1, std::nullopt, 0)), "SR5", image),
        kReadOk);
    EXPECT_EQ(FirstDifference(ScreenColours(kScreen5, 1, expected), image), "");
}

TEST(MsxCompanions, ScreenBlocksTakeTheirPaletteFile) {
    // GL5: 6 x 2 pixels; GL6: 8 x 1 pixels, shown on two rows.
    const Bytes block5 = {6, 0, 2, 0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB};
    const Bytes block6 = {8, 0, 1, 0, 0x1B, 0xE4};
    const Palette palette = PaletteOf(DistinctPaletteBytes(4));
    const Palette startUp = StartUpColours();
    auto block5Colours = [](const Palette& p) {
        return Raster(6, 2, [&](int x, int y) { return p[std::size_t(y * 6 + x)]; });
    };
    auto block6Colours = [](const std::array<TPixel, 4>& p) {
        const int indices[8] = {0, 1, 2, 3, 3, 2, 1, 0};
        return Raster(8, 2, [&](int x, int) { return p[std::size_t(indices[x])]; });
    };
    const TPixel white = kOpaqueWhite, black = kOpaqueBlack;
    const struct {
        const char* name;
        const char* file;
        const char* key;
        const Bytes& bytes;
        const char* companion;
        TQBitmap expected;
    } cases[] = {
        {"GL5 without", "x.gl5", "GL5", block5, nullptr, block5Colours(startUp)},
        {"GL5 with x.pl5", "x.gl5", "GL5", block5, "x.pl5", block5Colours(palette)},
        {"GL6 without", "x.gl6", "GL6", block6, nullptr,
         block6Colours({white, black, black, black})},
        {"GL6 with x.PL6", "x.gl6", "GL6", block6, "x.PL6",
         block6Colours({palette[0], palette[1], palette[2], palette[3]})},
        {"GL6 with x.pl6", "X.GL6", "GL6", block6, "X.pl6",
         block6Colours({palette[0], palette[1], palette[2], palette[3]})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.companion) dir.Write(c.companion, DistinctPaletteBytes(4));
        TQBitmap image;
        ASSERT_EQ(ReadFromDisk(dir.Write(c.file, c.bytes), c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

// An interlaced picture: the first file's lines on even rows in its palette, the second
// file's lines on odd rows in that file's own palette (the start-up colours when that file is a
// save of the bitmap alone).
TEST(MsxCompanions, InterlacePartnersFillTheOddRows) {
    const struct {
        const char* name;
        ScreenShape shape;
        std::size_t paletteAt;
        const char* file;
        const char* key;
        const char* partner;
        bool partnerHasPalette;
    } cases[] = {
        {"SC6 + S16", kScreen6, kLowPalette, "x.sc6", "SC6", "x.S16", true},
        {"SC7 + S17", kScreen7, kHighPalette, "x.sc7", "SC7", "x.S17", true},
        {"SC7 + s17", kScreen7, kHighPalette, "x.SC7", "SC7", "x.s17", true},
        {"SC7 + S17 without palette", kScreen7, kHighPalette, "x.sc7", "SC7", "x.S17", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string picture = dir.Write(c.file, ScreenFile(c.shape, 1, c.paletteAt, 1));
        TQBitmap alone, image;
        ASSERT_EQ(ReadFromDisk(picture, c.key, alone), kReadOk);
        const TQBitmap first = ScreenColours(c.shape, 1, PaletteOf(DistinctPaletteBytes(1)));
        EXPECT_EQ(FirstDifference(first, alone), "") << "without the second file";

        dir.Write(c.partner, c.partnerHasPalette ? ScreenFile(c.shape, 2, c.paletteAt, 2)
                                                 : ScreenFile(c.shape, 2, std::nullopt, 0));
        const TQBitmap second = ScreenColours(
            c.shape, 2,
            c.partnerHasPalette ? PaletteOf(DistinctPaletteBytes(2)) : StartUpColours());
        ASSERT_EQ(ReadFromDisk(picture, c.key, image), kReadOk);
        ASSERT_EQ(image.Height(), 424);
        const TQBitmap expected = Raster(
            512, 424, [&](int x, int y) { return (y % 2 == 0 ? first : second).GetPixel(x, y); });
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

}  // namespace
