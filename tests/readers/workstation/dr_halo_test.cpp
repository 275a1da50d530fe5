// Dr Halo pictures built here, with and without their ".pal" companion (levels scaled by the
// palette's largest level), decode as ImageMagick decodes them; the "CUT" key still sends
// 1188-byte files to the Commodore bitmap; packets, palette blocks and the "PAL" grid are
// checked by hand.
#include "readers/workstation/dr_halo.h"

#include <gtest/gtest.h>

#include "core/qfile.h"
#include "readers/extension_table.h"
#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

// Reads the file from disk under its own name, so that the reader finds its companion.
ReadResult ReadFromDisk(const std::string& path, const std::string& key, TQBitmap& image) {
    TQFile file(path, "r");
    return FindReader(key)(path, file, image);
}

Bytes Picture(int width, const std::vector<Bytes>& rows) {
    Bytes file = Word(unsigned(width)) + Word(unsigned(rows.size())) + Word(0);
    for (const Bytes& row : rows) file = file + Word(unsigned(row.size())) + row;
    return file;
}

// A palette file: "AH", version, size, type 0A, the largest index and levels, entries from 40
// that never cross a 512-byte block.
Bytes Palette(const std::vector<std::array<unsigned, 3>>& entries, unsigned largest) {
    Bytes file = Text("AH") + Word(0x0A) + Word(0) + Bytes{0x0A, 0} + Word(0) + Word(0) +
                 Word(unsigned(entries.size() - 1)) + Word(largest) + Word(largest) +
                 Word(largest) + Bytes(20, 0);
    for (const auto& entry : entries) {
        if (512 - file.size() % 512 < 6) file.resize(file.size() + 512 - file.size() % 512, 0);
        file = file + Word(entry[0]) + Word(entry[1]) + Word(entry[2]);
    }
    return file;
}

TEST(DrHaloBuilt, DecodesAsImageMagick) {
    // Runs, copies and the end-of-row zero that ImageMagick's reader wants.
    const Bytes colours = Picture(
        9, {{0x84, 3, 5, 1, 2, 3, 4, 5, 0}, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0}, {0x89, 8, 0}});
    const Bytes twoLevels = Picture(6, {{6, 0, 1, 0, 1, 1, 0, 0}, {0x86, 1, 0}});
    struct Case {
        const char* name;
        Bytes picture;
        Bytes palette;  // empty: no companion
    };
    const std::vector<std::array<unsigned, 3>> entries = {{10, 20, 30}, {40, 50, 60}, {63, 0, 63},
                                                          {1, 2, 3},    {5, 5, 5},    {60, 30, 0},
                                                          {0, 63, 0},   {7, 8, 9},    {33, 44, 55}};
    const Case cases[] = {
        {"grey levels without a palette", colours, {}},
        {"black and white without a palette", twoLevels, {}},
        {"palette of 6-bit levels", colours, Palette(entries, 63)},
        {"palette of bytes", twoLevels, Palette({{10, 20, 30}, {255, 128, 0}}, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.Write("picture.cut", c.picture);
        if (!c.palette.empty()) dir.Write("picture.pal", c.palette);
        TQBitmap expected, image;
        ASSERT_TRUE(PeerDecode(path, expected));
        ASSERT_EQ(ReadFromDisk(path, "CUT", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

TEST(DrHaloBuilt, PacketsAndTheCommodoreSize) {
    // 80 hex takes a value byte and writes nothing; 0 takes only itself.
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Picture(4, {{0x80, 99, 0, 0x82, 7, 2, 9, 8}}), "CUT", image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Grey(7));
    EXPECT_EQ(image.GetPixel(1, 0), Grey(7));
    EXPECT_EQ(image.GetPixel(2, 0), Grey(9));
    EXPECT_EQ(image.GetPixel(3, 0), Grey(8));
    // Runs beyond the width are cut; a row's byte count decides where the next row starts.
    ASSERT_EQ(ReadBytesWithKey(Picture(2, {{0xFF, 5, 1, 6}, {2, 3, 4}}), "CUT", image), kReadOk);
    EXPECT_EQ(image.GetPixel(1, 0), Grey(5));
    EXPECT_EQ(image.GetPixel(0, 1), Grey(3));
    // 1188 bytes are a Commodore bitmap of 96 x 99.
    ASSERT_EQ(ReadBytesWithKey(Bytes(1188, 0), "CUT", image), kReadOk);
    EXPECT_EQ(image.Width(), 96);
}

TEST(DrHaloBuilt, PaletteGridAndBlocks) {
    // 100 entries: entry 78 would cross the first 512-byte block and starts the second.
    std::vector<std::array<unsigned, 3>> entries;
    for (unsigned i = 0; i < 100; ++i) entries.push_back({i, 255 - i, 7});
    const Bytes palette = Palette(entries, 255);
    ASSERT_EQ(palette.size(), 512u + 22 * 6);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(palette, "PAL", image), kReadOk);
    ASSERT_EQ(image.Width(), 321);
    ASSERT_EQ(image.Height(), 321);
    // Entry 16 i + j fills the square at (20 j, 20 i) inside its black lines.
    EXPECT_EQ(image.GetPixel(1, 1), Rgb(0, 255, 7));
    EXPECT_EQ(image.GetPixel(19, 19), Rgb(0, 255, 7));
    EXPECT_EQ(image.GetPixel(20 * 14 + 5, 20 * 4 + 5), Rgb(78, 177, 7));
    EXPECT_EQ(image.GetPixel(20 * 3 + 5, 20 * 6 + 5), Rgb(99, 156, 7));
    EXPECT_EQ(image.GetPixel(20 * 4 + 5, 20 * 6 + 5), 0u);  // entry 100 is not given
    for (int at = 0; at <= 320; at += 20) {
        EXPECT_EQ(image.GetPixel(at, 7), kOpaqueBlack);
        EXPECT_EQ(image.GetPixel(7, at), kOpaqueBlack);
    }
    Bytes wrongType = palette;
    wrongType[6] = 0x0B;
    EXPECT_EQ(ReadBytesWithKey(wrongType, "PAL", image), kReadCannotOpen);
}

TEST(DrHaloFailures, HeaderAndShortFiles) {
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(Word(4) + Word(1) + Word(1) + Word(1) + Bytes{0}, "CUT", image),
              kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Word(3001) + Word(1) + Word(0) + Bytes(20, 0), "CUT", image),
              kReadTooBig);
    EXPECT_EQ(ReadBytesWithKey(Word(1) + Word(3001) + Word(0) + Bytes(20, 0), "CUT", image),
              kReadTooBig);
    EXPECT_EQ(ReadBytesWithKey(Word(3000) + Word(3000) + Word(0) + Bytes(20, 0), "CUT", image),
              kReadCannotOpen);
    const Bytes picture = Picture(8, {{8, 1, 2, 3, 4, 5, 6, 7, 8},
                                      {8, 9, 10, 11, 12, 13, 14, 15, 16},
                                      {8, 17, 18, 19, 20, 21, 22, 23, 24}});
    EXPECT_EQ(CheckTruncatedDecode(picture, "CUT", picture.size() - 13), "");
}

}  // namespace
