// The gray and colour writers byte by byte: every format that keeps the picture's size spelled
// out whole for a red and a blue pixel, every fixed-size format's size, header and records,
// the picture sizes the formats' size fields cannot hold, and the HTML table's size.
#include "writers/colour/writer.h"

#include <gtest/gtest.h>

#include "core/atomic_file.h"
#include "core/file_names.h"
#include "readers/read_image.h"
#include "tests/support/temp_dir.h"
#include "tests/writers/colour/reference.h"
#include "writers/save_route.h"
#include "writers/writer_table.h"

namespace {

using namespace colour_writer_tests;

Bytes Zeros(std::size_t count) {
    return Bytes(count, 0);
}

const std::string kHtmlHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
    "\"http://www.w3.org/TR/html4/strict.dtd\">\r\n"
    "<html lang=\"en\"><head><title>Image</title></head><body>\r\n"
    "<style type=\"text/css\">\r\ntable\r\n{\r\n\tborder-collapse: collapse;\r\n}\r\n"
    "td\r\n{\r\n\twidth: 1px;\r\n\theight: 1px;\r\n\tborder: 0;\r\n\tpadding: 0;\r\n}\r\n"
    "</style>\r\n";

const std::string kVrmlHead =
    "#VRML V2.0 utf8\rGroup {\r  children [\r    Shape {\r      appearance Appearance {\r"
    "        material Material {\r          diffuseColor 1.0 1.0 1.0\r        }\r"
    "        texture PixelTexture {\r";
const std::string kVrmlTail = "        }\r      }\r      geometry Box {}\r    }\r  ]\r}";

struct WholeFile {
    const char* key;
    Bytes bytes;
};

// A red pixel and a blue one (RedBlue), as each format that keeps the picture's size stores
// them. Gray members store (255 + 0 + 0) div 3 = 85 for both; 233 and 2B keep the top bits.
std::vector<WholeFile> RedBlueFiles() {
    const Bytes redBlue = HexBytes("FF 00 00 00 00 FF");
    return {
        {"PGM", TextBytes("P5\r2 1\r255\r") + HexBytes("55 55")},
        {"M_G", TextBytes("M&G") + HexBytes("02 00 01 00 55 55")},
        {"CSV", TextBytes("85,85\r\n")},
        {"PNM", TextBytes("P6\r2 1\r255\r") + redBlue},
        {"IPI", HexBytes("00 02 00 01") + redBlue},
        {"IIM", TextBytes("IS_IMAGE") + HexBytes("00 04 00 00 00 02 00 01") + redBlue},
        {"MTV", TextBytes("2 1\n") + redBlue},
        {"VST", HexBytes("12 00 02") + Zeros(9) + HexBytes("02 00 01 00 18 00 00 00") +
                    TextBytes("IGCH") + Zeros(12) + HexBytes("00 00 FF FF 00 00")},
        {"PAT", HexBytes("00 00 00 20 00 00 00 01 00 00 00 02 00 00 00 01 00 00 00 03") +
                    TextBytes("GPATPattern") + Zeros(1) + redBlue},
        {"AAI", HexBytes("02 00 00 00 01 00 00 00 00 00 FF 00 FF 00 00 00")},
        {"AVS", HexBytes("00 00 00 02 00 00 00 01 FF FF 00 00 FF 00 00 FF")},
        {"B32", TextBytes("Blue/Green/Red/Alpha") +
                    HexBytes("00 00 00 02 00 00 00 01 00 00 FF FF FF 00 00 FF")},
        {"GBR", HexBytes("00 00 00 27 00 00 00 02 00 00 00 02 00 00 00 01 00 00 00 04") +
                    TextBytes("GIMP    GIMP Brush") + Zeros(1) +
                    HexBytes("FF 00 00 FF 00 00 FF FF")},
        {"I64", TextBytes("Image64") + HexBytes("02 00 00 00 01 00 00 00") +
                    HexBytes("00 FF 00 00 00 00 00 FF 00 00 00 00 00 FF 00 FF")},
        {"RAD",
         TextBytes("FORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n") + HexBytes("FF 00 00 80 00 00 FF 80")},
        {"233", TextBytes("Fast 8") + HexBytes("02 00 01 00 03 E0")},
        {"2B", TextBytes("HiBitmap") + HexBytes("02 00 01 00 1F 00 00 F8")},
        {"3CH", TextBytes("3CHANNELS") + HexBytes("00 02 00 01") + redBlue},
        {"PSD", TextBytes("8BPS") + HexBytes("00 01") + Zeros(6) +
                    HexBytes("00 03 00 00 00 01 00 00 00 02 00 08 00 03 00 00 00 00 00 00 00 1C") +
                    TextBytes("8BIM") + HexBytes("03 ED 00 00 00 00 00 10") +
                    HexBytes("00 48 00 01 00 01 00 01 00 48 00 01 00 01 00 01") + Zeros(6) +
                    redBlue},
        {"PCX", HexBytes("0A 05 00 08 00 00 00 00 01 00 00 00 48 00 48 00") + Zeros(49) +
                    HexBytes("03 02 00 01 00") + Zeros(58) + redBlue},
        {"DIS", HexBytes("02 00 01 00 00 00") + redBlue},
        {"HX3", TextBytes("HEXMAP00020001FF00000000FF")},
        {"I99", TextBytes("imag99000002000001990000000099")},
        {"FPI", TextBytes("Fast.Paq") + HexBytes("02 00 00 00 01 00 00 00 05") + redBlue},
        {"WRL", TextBytes(kVrmlHead + "          image 2 1 3\r0xFF0000 0x0000FF " + kVrmlTail)},
        {"HTM", TextBytes(kHtmlHead + "<table class=\"img2x1\"><tr><td bgcolor=\"#FF0000\">"
                                      "<td bgcolor=\"#0000FF\"></table></body></html>")},
    };
}

TEST(ColourWriters, SourceSizeFormatsWholeFiles) {
    for (const WholeFile& file : RedBlueFiles())
        EXPECT_EQ(FirstByteDifference(file.bytes, WriteWithKey(file.key, RedBlue())), "")
            << file.key;
}

// Fixed-size formats, given a picture of their own size in one colour: the file size, the
// header, and every pixel record the same.
TEST(ColourWriters, FixedSizeFormats) {
    struct Case {
        const char* key;
        int width, height;
        TPixel colour;
        Bytes header, record;
        std::size_t fileSize;
    };
    // Gray (200 + 100 + 48) div 3 = 116 (74); six-bit 32 19 0C; high colour word CB26.
    constexpr TPixel kColour = 0xFFC86430u;
    // A gray on one of the sixteen levels, so that no error spreads: 9 in both nibbles.
    constexpr TPixel kLevel9 = 0xFF909090u;
    const Case cases[] = {
        {"RWL", 640, 400, kColour, {}, HexBytes("8B"), 256000},
        {"B_W", 640, 480, kColour, TextBytes("B&W256") + HexBytes("02 80 01 E0"), HexBytes("74"),
         307210},
        {"VOLLABEL", 640, 480, kColour, HexBytes("01 02 80 01 E0"), HexBytes("74"), 307205},
        {"GR9", 80, 192, kLevel9, {}, HexBytes("99"), 7680},
        {"LUM", 80, 119, kLevel9, HexBytes("04 00 00 00 00 00"), HexBytes("99"), 4766},
        {"640", 640, 480, kColour, {}, HexBytes("C8 64 30"), 921600},
        {"HRZ", 256, 240, kColour, {}, HexBytes("32 19 0C"), 184320},
        {"565", 640, 480, kColour, TextBytes("C565") + HexBytes("80 02 E0 01"), HexBytes("26 CB"),
         614408},
        {"XGA", 384, 480, kColour, {}, HexBytes("CB 26"), 368640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TBitmap32 picture(c.width, c.height);
        picture.Fill(c.colour);
        const Bytes file = WriteWithKey(c.key, picture);
        ASSERT_EQ(file.size(), c.fileSize);
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), file.begin()));
        for (std::size_t at = c.header.size(); at < file.size(); at += c.record.size())
            ASSERT_TRUE(std::equal(c.record.begin(), c.record.end(), file.begin() + long(at)))
                << "record at " << at;
        // Any other size is resampled to the format's own.
        EXPECT_EQ(WriteWithKey(c.key, RedBlue()).size(), c.fileSize);
    }
}

TEST(ColourWriters, SpecialRecords) {
    // White and pure red as 16-bit high colour.
    TBitmap32 white(640, 480), red(640, 480);
    white.Fill(0xFFFFFFFFu);
    red.Fill(0xFFFF0000u);
    const Bytes whiteFile = WriteWithKey("565", white), redFile = WriteWithKey("565", red);
    EXPECT_EQ(Bytes(whiteFile.begin() + 8, whiteFile.begin() + 10), HexBytes("FF FF"));
    EXPECT_EQ(Bytes(redFile.begin() + 8, redFile.begin() + 10), HexBytes("00 F8"));

    // Hundredths of full intensity, rounded down.
    TBitmap32 orange(1, 1);
    orange.Fill(0xFFFF8000u);
    EXPECT_EQ(WriteWithKey("I99", orange), TextBytes("imag99000001000001995000"));

    // Three black pixels a row, two rows.
    TBitmap32 black(3, 2);
    black.Fill(0xFF000000u);
    EXPECT_EQ(WriteWithKey("CSV", black), TextBytes("0,0,0\r\n0,0,0\r\n"));

    // AVS keeps alpha in front of each pixel: FF for opaque, 00 for clear.
    TBitmap32 halfClear(2, 1);
    halfClear.ScanLine(0)[0] = 0xFF102030u;
    halfClear.ScanLine(0)[1] = 0x00405060u;
    EXPECT_EQ(WriteWithKey("AVS", halfClear),
              HexBytes("00 00 00 02 00 00 00 01 FF 10 20 30 00 40 50 60"));
}

// A row of one value is one code (and a level or a colour); any other row is 05 and its pixels.
TEST(ColourWriters, FastPaqRowCodes) {
    TBitmap32 rows(2, 6);
    const TPixel values[][2] = {
        {0xFF000000u, 0xFF000000u},
        {0xFF010203u, 0xFF000000u},
        {0xFFFFFFFFu, 0xFFFFFFFFu},
        {0xFF777777u, 0xFF777777u},
        {0xFF102030u, 0xFF102030u},
        // Black but for alpha: two 32-bit values, so the pixels are written.
        {0x00000000u, 0xFF000000u},
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 2; ++x) rows.ScanLine(y)[x] = values[y][x];
    EXPECT_EQ(WriteWithKey("FPI", rows),
              TextBytes("Fast.Paq") + HexBytes("02 00 00 00 06 00 00 00") +
                  HexBytes("01 05 01 02 03 00 00 00 02 03 77 04 10 20 30 05 00 00 00 00 00 00"));
}

// The rows of a DIS file are numbered from 1 between them; the planes of 3CH span the whole
// picture, those of PCX one row.
TEST(ColourWriters, PlaneOrders) {
    TBitmap32 picture(2, 2);
    const TPixel values[] = {0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF0A0B0Cu};
    std::copy(std::begin(values), std::end(values), picture.Bits());
    const Bytes dis = WriteWithKey("DIS", picture);
    EXPECT_EQ(Bytes(dis.begin() + 6, dis.end()),
              HexBytes("01 04 02 05 03 06 01 00 07 0A 08 0B 09 0C"));
    const Bytes planes = WriteWithKey("3CH", picture);
    EXPECT_EQ(Bytes(planes.begin() + 13, planes.end()),
              HexBytes("01 04 07 0A 02 05 08 0B 03 06 09 0C"));
    const Bytes pcx = WriteWithKey("PCX", picture);
    EXPECT_EQ(Bytes(pcx.begin() + 128, pcx.end()), HexBytes("01 04 02 05 03 06 07 0A 08 0B 09 0C"));
    // Targa rows from the bottom.
    const Bytes vst = WriteWithKey("VST", picture);
    EXPECT_EQ(Bytes(vst.begin() + 36, vst.end()), HexBytes("09 08 07 0C 0B 0A 03 02 01 06 05 04"));
}

// Formats that keep the width and height in 16-bit fields refuse a picture that needs more,
// rather than write a size that has wrapped; the save then shows why and writes nothing.
TEST(ColourWriters, SixteenBitSizeFieldsRefuseLargerPictures) {
    TempDir dir;
    TBitmap32 widest(65535, 1), tooWide(65536, 1), tooTall(1, 65536);
    for (const char* key : {"M_G", "IPI", "IIM", "VST", "233", "2B", "3CH", "PCX", "DIS"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(WriteWithKey(key, widest).empty());
        const std::string file = dir.File("big." + LowerCase(key));
        for (const TBitmap32* picture : {&tooWide, &tooTall}) {
            try {
                SaveImageFile(file, *picture);
                ADD_FAILURE() << "saved " << picture->Width() << " x " << picture->Height();
            } catch (const SaveError& error) {
                EXPECT_STREQ(error.what(), "The picture is too large for this format");
            }
            EXPECT_FALSE(FileExists(file));
        }
    }
    // Fixed sizes and 32-bit or text fields take any picture.
    for (const char* key : {"B_W", "VOLLABEL", "PNM", "AAI", "HX3", "I99"})
        EXPECT_FALSE(WriteWithKey(key, tooWide).empty()) << key;
}

TEST(ColourWriters, HtmlTableSize) {
    struct Case {
        int width, height, columns, rows;
    };
    const Case cases[] = {
        {1024, 768, 512, 384},
        {100, 7, 100, 7},
        {512, 9000, 512, 9000},
        // 1.536 rows; 2.5 and 3.5 go to the even count; 0.5 and less keep one row.
        {1000, 3, 512, 2},
        {1024, 5, 512, 2},
        {1024, 7, 512, 4},
        {1024, 1, 512, 1},
        {100000, 1, 512, 1},
        {0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        const ColourPictureSize size = HtmlTableSize(c.width, c.height);
        EXPECT_EQ(size.width, c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(size.height, c.rows) << c.width << " x " << c.height;
    }
}

TEST(ColourWriters, LargeHtmlPageIsA512By384Table) {
    TempDir dir;
    TBitmap32 picture(1024, 768);
    picture.Fill(0xFF336699u);
    const std::string file = dir.File("page.htm");
    SaveImageFile(file, picture);
    const Bytes page = ReadWholeFile(file);
    const std::string text(page.begin(), page.end());
    EXPECT_NE(text.find("<table class=\"img512x384\">"), std::string::npos);
    TQBitmap table;
    ASSERT_EQ(ReadImage(file, "", table), kReadOk);
    EXPECT_EQ(table.Width(), 512);
    EXPECT_EQ(table.Height(), 384);
}

TEST(ColourWriters, EveryKeyHasAWriter) {
    int keys = 0;
    for (const ColourFormat& format : ColourFormats()) {
        EXPECT_NE(FindWriter(format.keys), nullptr) << format.keys;
        EXPECT_TRUE(CanSaveAs("x." + LowerCase(std::string(format.keys)))) << format.keys;
        ++keys;
    }
    EXPECT_EQ(keys, 35);
}

}  // namespace

// Pictures of one pixel, one column or no pixels at all are written whole by every key; only
// the comma-separated values of no pixels are no text at all.
TEST(ColourWriters, EveryKeyWritesTinyPictures) {
    TBitmap32 dot(1, 1), column(1, 300), empty(0, 0);
    dot.Fill(0xFF204060u);
    column.Fill(0x80FFEEDDu);
    for (const ColourFormat& format : ColourFormats()) {
        const std::string key(format.keys);
        for (const TBitmap32* picture : {&dot, &column, &empty})
            EXPECT_EQ(WriteWithKey(key, *picture).empty(), picture == &empty && key == "CSV")
                << key << " " << picture->Width() << " x " << picture->Height();
    }
}
