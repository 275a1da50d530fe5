// Organiser bitmaps: picture databases written by netpbm's pamtopdbimg must show the greys of
// their source as pdbimgtopam shows them; multi-bitmap and 16-bit files are built byte by byte
// and compared with pixels worked out from their bytes.
#include "readers/handheld/organiser_bitmaps.h"

#include <gtest/gtest.h>

#include "tests/readers/handheld/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace handheld_reference;

// Writes the low 16 bits first, each half little-endian, so 0x10000 becomes 00 00 01 00.
Bytes DWordLE(std::uint32_t value) {
    return WordLE(value & 0xFFFF) + WordLE(value >> 16);
}

TEST(PictureDatabase, PamtopdbimgFileShowsItsFourGreys) {
    TempDir dir;
    const int width = 24, height = 10;
    // The seed 50 gives the same levels on every run, and masking each byte to its low two bits
    // leaves the values 0 to 3 that a PGM with maxval 3 allows.
    Bytes levels = RandomBytes(std::size_t(width * height), 50);
    for (std::uint8_t& level : levels) level &= 3;
    const std::string source = dir.Write(
        "source.pgm",
        Text("P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n3\n") + levels);
    const std::string file =
        WriteWithNetpbm(dir, "x.pdb", {"pamtopdbimg", "-title", "x.pdb", "-uncompressed", source});
    TQBitmap image, peer;
    // The file is checked twice: against netpbm's own decoder and then pixel by pixel against the
    // source levels.
    ASSERT_EQ(ReadWithKey(file, "PDB", image), kReadOk);
    ASSERT_TRUE(NetpbmDecode("pdbimgtopam", file, peer));
    EXPECT_EQ(FirstDifference(peer, image), "");
    // The peer pads the picture to 160 x 160 with white.
    ASSERT_EQ(image.Width(), 160);
    // Here the level maps straight to Grey(85 x level), so level 3 is white; the byte-built layout
    // test below reads the stored bits the other way round.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(image.GetPixel(x, y), Grey(85 * levels[std::size_t(y * width + x)]))
                << x << ", " << y;
    // Column 24 is the first pixel past the source width, and it must be the white padding.
    EXPECT_EQ(image.GetPixel(width, 0), kWhite);
}

// A 78-byte header ending in the record count, 8 bytes per record, the picture record's 54
// bytes, width and height, then two bits a pixel.
Bytes PdbFile(const char* name, unsigned records, unsigned width, unsigned height,
              const Bytes& pixels) {
    // The name is zero-padded to 76 bytes and followed by the big-endian record count at 76. The
    // pixels then start at 78 + 8 x records + 54 + 4, that is 136 for no records and 160 for
    // three.
    Bytes header = Text(name);
    header.resize(76, 0);
    return header + WordBE(records) + RandomBytes(8 * records + 54, 51) + WordBE(width) +
           WordBE(height) + pixels;
}

TEST(PictureDatabase, LayoutAndRefusedHeaders) {
    const int width = 16, height = 3;
    const Bytes pixels = RandomBytes(4 * height, 52);
    const TQBitmap expected = Raster(width, height, [&](int x, int y) {
        // Each 16-pixel row is 4 bytes with the highest two bits leftmost, and value 3 is black:
        // Grey(255 - 255) = 0.
        const int v = (pixels[std::size_t(y * 4 + x / 4)] >> (6 - 2 * (x % 4))) & 3;
        return Grey(255 - 85 * v);
    });
    // Three record counts show that the picture is found after a record table of any length.
    for (const unsigned records : {0u, 1u, 3u}) {
        TQBitmap image;
        ASSERT_EQ(
            ReadBytesWithKey(PdbFile("logo.PDB", records, width, height, pixels), "PDB", image),
            kReadOk)
            << records;
        EXPECT_EQ(FirstDifference(expected, image), "") << records;
    }
    TQBitmap image;
    // "logo.PDB" above is read but "logo.pd" is refused; zero width and a 4000 x 4000 size over 12
    // bytes of pixels are refused as well.
    EXPECT_EQ(ReadBytesWithKey(PdbFile("logo.pd", 1, width, height, pixels), "PDB", image),
              kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(PdbFile("a.pdb", 1, 0, height, pixels), "PDB", image),
              kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(PdbFile("a.pdb", 1, 4000, 4000, pixels), "PDB", image),
              kReadCannotOpen);
}

// Two identifying words, width and height at 36 and 40, blue, green, red bytes from 68.
Bytes MbmFile(std::uint32_t width, std::uint32_t height, const Bytes& pixels) {
    // The two identifying words are 0x10000037 and 0x10000042, little-endian. The 28 random bytes
    // bring width to offset 36 and height to 40, and 24 more put the pixels at 68.
    Bytes header = {0x37, 0x00, 0x00, 0x10, 0x42, 0x00, 0x00, 0x10};
    header = header + RandomBytes(28, 53) + DWordLE(width) + DWordLE(height) + RandomBytes(24, 54);
    return header + pixels;
}

TEST(MultiBitmap, BlueGreenRedPixels) {
    const int width = 7, height = 5;
    // Width 7 makes 21-byte rows, which shows that rows carry no padding.
    const Bytes pixels = RandomBytes(std::size_t(3 * width * height), 55);
    const Bytes file = MbmFile(width, height, pixels);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "MBM", image), kReadOk);
    EXPECT_EQ(FirstDifference(Raster(width, height,
                                     [&](int x, int y) {
                                         const std::size_t at = std::size_t(3 * (y * width + x));
                                         // The file stores blue, green, red in that order, while
                                         // PackARGB takes red first, hence the reversed offsets.
                                         return PackARGB(pixels[at + 2], pixels[at + 1], pixels[at],
                                                         255);
                                     }),
                              image),
              "");
    // Dropping 31 bytes removes one whole 21-byte row and ten bytes more.
    EXPECT_EQ(CheckTruncatedDecode(file, "MBM", file.size() - 31), "");
    Bytes damaged = file;
    // Byte 4 is the low byte of the second identifying word, so 0x42 becoming 0x43 must be
    // refused.
    damaged[4] = 0x43;
    EXPECT_EQ(ReadBytesWithKey(damaged, "MBM", image), kReadCannotOpen);
    // 0x10000 x 0x10000 is exactly 2^32, one past what 32 bits hold; the next line tries the
    // largest width on its own.
    EXPECT_EQ(ReadBytesWithKey(MbmFile(0x10000, 0x10000, pixels), "MBM", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(MbmFile(0xFFFFFFFF, 1, pixels), "MBM", image), kReadCannotOpen);
}

TEST(Colour565, SixteenBitWords) {
    const int width = 9, height = 4;
    const Bytes words = RandomBytes(std::size_t(2 * width * height), 56);
    // The file is the magic "C565", little-endian width and height words, then two bytes a pixel.
    const Bytes file = Text("C565") + WordLE(width) + WordLE(height) + words;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "565", image), kReadOk);
    // Red in the top five bits, green in the middle six, blue in the low five.
    EXPECT_EQ(FirstDifference(Raster(width, height,
                                     [&](int x, int y) {
                                         const std::size_t at = std::size_t(2 * (y * width + x));
                                         // Each word is little-endian: the low byte comes first.
                                         const unsigned word = words[at] | words[at + 1] << 8;
                                         // Fields are scaled by shifting alone, so word 0xFFFF
                                         // gives 248, 252, 248 rather than pure white.
                                         return PackARGB(std::uint8_t((word >> 11) * 8),
                                                         std::uint8_t((word >> 5 & 63) * 4),
                                                         std::uint8_t((word & 31) * 8), 255);
                                     }),
                              image),
              "");
    // The six bytes dropped are the last three pixels.
    EXPECT_EQ(CheckTruncatedDecode(file, "565", file.size() - 6), "");
    EXPECT_EQ(ReadBytesWithKey(Text("C566") + WordLE(width) + WordLE(height) + words, "565", image),
              kReadCannotOpen);
    // 900 x 900 calls for 1,620,000 bytes of pixels, far beyond the 72 bytes present.
    EXPECT_EQ(ReadBytesWithKey(Text("C565") + WordLE(900) + WordLE(900) + words, "565", image),
              kReadCannotOpen);
}

}  // namespace
