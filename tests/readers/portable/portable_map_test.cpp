// Portable maps written by netpbm and ImageMagick, plain and raw, at several maximum values and
// odd widths, must decode as netpbm decodes them; headers built by hand pin the white space,
// comments, scaling and refusals; the 3:3:2 thumbnails are checked against worked-out levels.
#include "readers/portable/portable_map.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace portable_reference;

TEST(PortableMap, PeerFilesDecodeAsNetpbmDoes) {
    TempDir dir;
    const std::string colour = WriteSource(dir, "source.ppm", 13, 7);
    const std::string grey = WriteWithNetpbm(dir, "grey.pgm", {"ppmtopgm", colour});
    const std::string bits = WriteWithNetpbm(dir, "bits.pbm", {"pamthreshold", grey});
    // pamthreshold writes a bitmap that netpbm decodes; pamtopnm rewrites it as a raw PBM, so both
    // encodings are tested.
    const std::string rawBits = WriteWithNetpbm(dir, "raw.pbm", {"pamtopnm", bits});
    struct Case {
        std::string name;
        std::string file;
        int tolerance = 0;
    };
    std::vector<Case> cases = {
        {"raw colour", colour},
        {"raw grey", grey},
        {"raw bits", rawBits},
        {"maximum 15", WriteWithNetpbm(dir, "15.ppm", {"pamdepth", "15", colour})},
        {"maximum 1", WriteWithNetpbm(dir, "1.pgm", {"pamdepth", "1", grey})},
        // netpbm rounds 16-bit samples down to 8 bits, the reader truncates.
        {"maximum 65535", WriteWithNetpbm(dir, "65535.ppm", {"pamdepth", "65535", colour}), 1},
        {"ImageMagick 16-bit", WriteWithConvert(dir, "im16.ppm", {colour, "-depth", "16"}), 1},
        {"ImageMagick plain", WriteWithConvert(dir, "implain.ppm", {colour, "-compress", "none"})},
        {"ImageMagick comment",
         WriteWithConvert(dir, "comment.pgm", {grey, "-comment", "two\nlines"})},
    };
    // Adds plain (text) copies of five files already written. The bool converts to a tolerance of
    // 1 only for the 16-bit file, whose samples the reader truncates while netpbm rounds.
    for (const char* plain : {"15.ppm", "1.pgm", "65535.ppm", "grey.pgm", "raw.pbm"}) {
        const std::string file = dir.File(plain);
        cases.push_back(
            {std::string("plain ") + plain,
             WriteWithNetpbm(dir, std::string("plain") + plain, {"pnmtoplainpnm", file}),
             std::string(plain) == "65535.ppm"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap expected, image;
        ASSERT_TRUE(NetpbmDecode("pamtopnm", c.file, expected));
        // Each of the eight keys must accept bitmap, grey and colour files alike and decode them
        // identically.
        for (const char* key : {"PPM", "PGM", "PBM", "PNM", "RPPM", "RPGM", "RPBM", "RPNM"}) {
            ASSERT_EQ(ReadWithKey(c.file, key, image), kReadOk) << key;
            EXPECT_EQ(FirstDifference(expected, image, c.tolerance), "") << key;
        }
    }
}

TEST(PortableMap, OurBitmapWriterReadsBack) {
    // A width of 21 is not a multiple of 8, so every row written ends in padding bits that the
    // read-back must ignore.
    const TQBitmap picture =
        Raster(21, 5, [](int x, int y) { return (x * x + 3 * y) % 7 >= 3 ? kBlack : kWhite; });
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(WriteWithKey("PBM", picture), "PBM", image), kReadOk);
    EXPECT_EQ(FirstDifference(picture, image), "");
}

// Headers that a strict one-delimiter reading gets wrong, and samples worked out by hand.
TEST(PortableMap, HeadersAndSamples) {
    struct Case {
        const char* name;
        std::string file;
        TQBitmap expected;
    };
    // Worked values: after "255" one newline ends the header, so the remaining "\n\x07" are the
    // samples 10 and 7. MAXVAL 1000 truncates 500 and 999 to 127 and 254. 16-bit 0xFFFE and 0x8080
    // keep their high bytes 254 and 128. The 10-wide raw bitmap uses two bytes a row: 0x80 0x40
    // sets bits 0 and 9, and 0xFF 0xC0 sets all ten.
    const Case cases[] = {
        {"CR LF line ends", "P2\r\n3 1\r\n255\r\n1 2 3\r\n", Row({Grey(1), Grey(2), Grey(3)})},
        {"tabs and double spaces", "P2\t3  1 \t255\n1\t2  3", Row({Grey(1), Grey(2), Grey(3)})},
        {"comments anywhere", "P2#a\n3#b\n#c\n1 255#d\n1 2 #e\n3\n",
         Row({Grey(1), Grey(2), Grey(3)})},
        {"comment to the end of the file", "P5\n2 1\n# neither maximum nor data", Row({0, 0})},
        {"raw data after one white-space byte", "P5 2 1 255\n\n\x07", Row({Grey(10), Grey(7)})},
        {"plain bitmap without spaces", "P1\n4 2\n0101\n1 0\n1 0",
         Raster(4, 2, [](int x, int y) { return (x + y) % 2 ? kBlack : kWhite; })},
        {"last number ended by the end of the file", "P3 1 1 255 10 20 30", Row({Rgb(10, 20, 30)})},
        {"maximum 15", "P2 3 1 15 7 15 16", Row({Grey(119), Grey(255), Grey(255)})},
        {"maximum 1000", "P2 2 1 1000 500 999", Row({Grey(127), Grey(254)})},
        {"16-bit samples round down", std::string("P5 2 1 65535\n\xFF\xFE\x80\x80", 17),
         Row({Grey(254), Grey(128)})},
        {"maximum 0 leaves samples as stored", "P2 2 1 0 7 300", Row({Grey(7), Grey(255)})},
        {"a number with letters is 0", "P2 2 1 255 1x 5", Row({Grey(0), Grey(5)})},
        {"raw bitmap rows padded to bytes", std::string("P4 10 2\n\x80\x40\xFF\xC0", 12),
         Raster(10, 2, [](int x, int y) { return y == 1 || x == 0 || x == 9 ? kBlack : kWhite; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(c.file), "PNM", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

TEST(PortableMap, RefusedFiles) {
    // Each file fails kReadCannotOpen for one reason: an empty or cut magic, a P7 or Q6 magic, a
    // zero width, a negative height, a maximum above 65535, 60000x60000 with two bytes of data, or
    // a size that is not a number.
    for (const char* file :
         {"", "P", "P7\n1 1\n255\n", "Q6 1 1 255 ", "P6 0 1 255 ", "P6 1 -1 255 ", "P6 1 1 65536 ",
          "P5 60000 60000 255 xx", "P2 a b 255"}) {
        SCOPED_TRACE(file);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(file), "PPM", image), kReadCannotOpen);
    }
}

// A file cut short still holds enough for its size to be plausible: half the pixels are there.
TEST(PortableMap, TruncatedRawDataKeepsWhatIsThere) {
    struct Case {
        std::string header;
        std::size_t dataKept;
    };
    for (const Case& c :
         {Case{"P6 9 4 255\n", 50}, Case{"P5 9 4 65535\n", 37}, Case{"P4 9 4\n", 3}}) {
        SCOPED_TRACE(c.header);
        // 216 seeded bytes is more data than any of the three headers asks for.
        const Bytes file = Text(c.header) + RandomBytes(9 * 4 * 6, 3);
        EXPECT_EQ(CheckTruncatedDecode(file, "PPM", c.header.size() + c.dataKept), "");
    }
}

TEST(XvThumbnail, ThreeThreeTwoLevels) {
    TempDir dir;
    // Red, green, blue, white and black, as pamtoxvmini stores them.
    const std::string source =
        dir.Write("source.ppm", Text("P6 5 1 255\n") +
                                    Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0});
    const std::string file = WriteWithNetpbm(dir, "thumb.p7", {"pamtoxvmini", source});
    TQBitmap image;
    ASSERT_EQ(ReadWithKey(file, "P7", image), kReadOk);
    // Levels are the stored bits shifted up, not scaled to 255. Red and green have 3 bits, so 7
    // becomes 224; blue has 2 bits, so 3 becomes 192.
    EXPECT_EQ(FirstDifference(Row({Rgb(224, 0, 0), Rgb(0, 224, 0), Rgb(0, 0, 192),
                                   Rgb(224, 224, 192), Rgb(0, 0, 0)}),
                              image),
              "");
    const Bytes byHand =
        Text("P7 332\n#XVVERSION:Version 2.28\n#END_OF_COMMENTS\n2 1 255\n") + Bytes{0xB6, 0x49};
    ASSERT_EQ(ReadBytesWithKey(byHand, "P7", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(160, 160, 128));
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(64, 64, 64));
    // The P7 key refuses a P6 file, a PAM-style P7 header and a zero width.
    for (const char* refused :
         {"P6 2 1 255\n\xB6\x49", "P7\nWIDTH 2\nHEIGHT 1\n", "P7 332\n0 1 255\n"})
        EXPECT_EQ(ReadBytesWithKey(Text(refused), "P7", image), kReadCannotOpen) << refused;
}

}  // namespace
