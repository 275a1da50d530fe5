// The magic-and-size formats, one hand-built file per row of the table with its pixels worked
// out by hand; the row-flag layouts, the sizes chosen by the file size, ImageMagick's MONO
// files and our own SIF writer; and the signatures and sizes that refuse a file.
#include "readers/portable/simple_headers.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

Bytes WordsLE(std::initializer_list<unsigned> values) {
    Bytes bytes;
    for (const unsigned v : values)
        bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    return bytes;
}
Bytes WordsBE(std::initializer_list<unsigned> values) {
    Bytes bytes;
    for (const unsigned v : values)
        bytes.insert(bytes.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
    return bytes;
}
Bytes DWordsLE(std::initializer_list<unsigned> values) {
    Bytes bytes;
    for (const unsigned v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    return bytes;
}
Bytes DWordsBE(std::initializer_list<unsigned> values) {
    Bytes bytes;
    for (const unsigned v : values)
        for (int i = 3; i >= 0; --i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    return bytes;
}

struct Case {
    const char* key;
    Bytes file;
    TQBitmap expected;
};

TEST(SimpleHeader, EveryLayout) {
    const Case cases[] = {
        {"233", Text("Fast 8") + WordsLE({3, 1}) + Bytes{0x03, 0x1C, 0xE0},
         Row({Rgb(192, 0, 0), Rgb(0, 224, 0), Rgb(0, 0, 224)})},
        {"2B", Text("HiBitmap") + WordsLE({3, 1}) + WordsLE({0x001F, 0x07E0, 0xF800}),
         Row({Rgb(248, 0, 0), Rgb(0, 252, 0), Rgb(0, 0, 248)})},
        {"3CH", Text("3CHANNELS") + WordsBE({2, 1}) + Bytes{1, 2, 3, 4, 5, 6},
         Row({Rgb(1, 3, 5), Rgb(2, 4, 6)})},
        {"B32", Text("Blue/Green/Red/Alpha") + DWordsBE({1, 1}) + Bytes{1, 2, 3, 4},
         Row({PackARGB(3, 2, 1, 4)})},
        {"I64", Text("Image64") + DWordsLE({1, 1}) + WordsLE({0x1180, 0x22FF, 0x3300, 0x4401}),
         Row({PackARGB(0x11, 0x22, 0x33, 0x44)})},
        {"M_G", Text("M&G") + WordsLE({2, 1}) + Bytes{9, 200}, Row({Grey(9), Grey(200)})},
        {"HX3",
         Text("HEXMAP0002"
              "0001FF0080"
              "00ff10"),
         Row({Rgb(255, 0, 128), Rgb(0, 255, 16)})},
        {"I99",
         Text("imag99000002"
              "000001"
              "990020"
              "50xx50"),
         Row({Rgb(252, 0, 51), Rgb(127, 0, 127)})},
        {"SIF", Text("***Scanned*Image*Format***") + WordsLE({10, 3}) + Bytes{1, 2, 0, 0x80, 0x40},
         Raster(10, 3,
                [](int x, int y) {
                    return y == 1 || (y == 2 && (x == 0 || x == 9)) ? kWhite : kBlack;
                })},
        {"FPI",
         Text("Fast.Paq") + DWordsLE({2, 5}) + Bytes{1, 2, 3, 77, 4, 1, 2, 3, 0, 9, 8, 7, 6, 5, 4},
         Raster(2, 5,
                [](int x, int y) {
                    const TPixel rows[5][2] = {{kBlack, kBlack},
                                               {kWhite, kWhite},
                                               {Grey(77), Grey(77)},
                                               {Rgb(1, 2, 3), Rgb(1, 2, 3)},
                                               {Rgb(9, 8, 7), Rgb(6, 5, 4)}};
                    return rows[y][x];
                })},
        {"IPI", WordsBE({2, 1}) + Bytes{1, 2, 3, 4, 5, 6}, Row({Rgb(1, 2, 3), Rgb(4, 5, 6)})},
        // 100 bytes: 40 x 80 pixels in rows of 5 bytes, bit 0 leftmost; past the file white.
        {"MONO", Bytes{0x01, 0x80, 0, 0, 0x80} + Bytes(95, 0),
         Raster(40, 80,
                [](int x, int y) {
                    return y == 0 && (x == 0 || x == 15 || x == 39) ? kBlack : kWhite;
                })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(c.file, c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

TEST(SimpleHeader, FixedSizes) {
    TQBitmap image;
    const Bytes screen = RandomBytes(921600, 5);
    ASSERT_EQ(ReadBytesWithKey(screen, "640", image), kReadOk);
    ASSERT_EQ(image.Width(), 640);
    ASSERT_EQ(image.Height(), 480);
    EXPECT_EQ(image.GetPixel(639, 479), Rgb(screen[921597], screen[921598], screen[921599]));
    EXPECT_EQ(ReadBytesWithKey(screen + Bytes{0}, "640", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(WordsBE({2, 1}) + Bytes(7), "IPI", image), kReadCannotOpen);

    struct Size {
        std::size_t bytes;
        int width, height;
    };
    for (const Size& size : {Size{8000, 320, 200}, Size{38400, 640, 480}, Size{288000, 1920, 1200},
                             Size{8001, 356, 712}, Size{3, 8, 16}}) {
        SCOPED_TRACE(size.bytes);
        ASSERT_EQ(ReadBytesWithKey(Bytes(size.bytes, 0), "MONO", image), kReadOk);
        EXPECT_EQ(image.Width(), size.width);
        EXPECT_EQ(image.Height(), size.height);
    }
}

TEST(SimpleHeader, PeerAndOwnFiles) {
    TempDir dir;
    const TQBitmap picture =
        Raster(320, 200, [](int x, int y) { return (x * x + 3 * y) % 7 >= 3 ? kBlack : kWhite; });
    const std::string pbm = dir.Write("source.pbm", WriteWithKey("PBM", picture));
    TQBitmap image;
    ASSERT_EQ(ReadWithKey(WriteWithConvert(dir, "x.mono", {pbm}, "mono:"), "MONO", image), kReadOk);
    EXPECT_EQ(FirstDifference(picture, image), "");
    // Rows of one colour become flag bytes in our writer's files.
    const TQBitmap bands = Raster(
        21, 9, [](int x, int y) { return y % 3 == 1 || (y % 3 == 2 && x % 5) ? kBlack : kWhite; });
    ASSERT_EQ(ReadBytesWithKey(WriteWithKey("SIF", bands), "SIF", image), kReadOk);
    EXPECT_EQ(FirstDifference(bands, image), "");
}

TEST(SimpleHeader, RefusedFiles) {
    const Case wrongMagic[] = {
        {"233", Text("Fast 9") + WordsLE({1, 1}) + Bytes{1}, {}},
        {"2B", Text("HiBitmaP") + WordsLE({1, 1}) + Bytes{1, 1}, {}},
        {"3CH", Text("3CHANNEL") + WordsBE({1, 1}) + Bytes{1, 1, 1, 1}, {}},
        {"B32", Text("Blue/Green/Red/Alpa") + DWordsBE({1, 1}) + Bytes{1, 1, 1, 1, 1}, {}},
        {"I64", Text("Image65") + DWordsLE({1, 1}) + Bytes(8), {}},
        {"M_G", Text("M+G") + WordsLE({1, 1}) + Bytes{1}, {}},
        {"HX3", Text("HEXMAQ00010001FFFFFF"), {}},
        {"I99", Text("imag98000001000001999999"), {}},
        {"SIF", Text("***Scanned*Image*Format**") + WordsLE({1, 1}) + Bytes{1}, {}},
        {"FPI", Text("Fast.Pak") + DWordsLE({1, 1}) + Bytes{1}, {}},
    };
    for (const Case& c : wrongMagic) {
        SCOPED_TRACE(c.key);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, c.key, image), kReadCannotOpen);
    }
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(Text("M&G") + WordsLE({0, 1}), "M_G", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Text("Image64") + DWordsLE({0xFFFFFFFF, 0xFFFFFFFF}) + Bytes(8),
                               "I64", image),
              kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Text("M&G") + WordsLE({5000, 5000}) + Bytes(100), "M_G", image),
              kReadCannotOpen);
    const Bytes grey = Text("M&G") + WordsLE({9, 4}) + RandomBytes(36, 6);
    EXPECT_EQ(CheckTruncatedDecode(grey, "M_G", grey.size() - 5), "");
}

}  // namespace
