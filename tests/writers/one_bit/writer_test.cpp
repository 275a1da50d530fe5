// The black-and-white writers against the tests' own model of every format: file size, the
// bytes around the pixels, and where each pixel's bit lands, for pictures that catch swapped
// polarity, mirrored bits, transposed cells and misplaced rows.
#include <gtest/gtest.h>

#include <sstream>

#include "ops/dither/error_diffusion.h"
#include "ops/dither/ordered_dither.h"
#include "tests/writers/one_bit/reference.h"
#include "writers/one_bit/formats.h"
#include "writers/writer_table.h"

namespace {

// The size the tests use for members that keep the picture's size: not a multiple of 8, so
// every row's last byte holds bits right of the picture.
constexpr int kSourceWidth = 21, kSourceHeight = 13;

int TestWidth(const ModelFormat& format) {
    return format.width ? format.width : kSourceWidth;
}
int TestHeight(const ModelFormat& format) {
    return format.height ? format.height : kSourceHeight;
}

struct NamedPicture {
    const char* name;
    BitPicture picture;
};

std::vector<NamedPicture> TestPictures(int w, int h) {
    return {
        {"checkerboard", MakeBitPicture(w, h, [](int x, int y) { return (x + y) % 2 == 0; })},
        {"diagonal", MakeBitPicture(w, h, [w, h](int x, int y) { return x * h / w != y; })},
        // Not symmetric under any flip or transposition.
        {"scatter", MakeBitPicture(w, h, [](int x, int y) { return (x * x + 3 * y) % 7 >= 3; })},
        // Rows all black, all white, and mixed.
        {"bands",
         MakeBitPicture(w, h, [](int x, int y) { return y % 3 == 1 || (y % 3 == 2 && x % 5); })},
    };
}

// Where two files first differ, as text for a failure message.
std::string FirstByteDifference(const Bytes& expected, const Bytes& actual) {
    std::ostringstream text;
    if (expected.size() != actual.size())
        text << "size " << actual.size() << ", expected " << expected.size() << "; ";
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        if (expected[i] != actual[i]) {
            text << "byte " << i << " is " << int(actual[i]) << ", expected " << int(expected[i]);
            return text.str();
        }
    }
    return text.str();
}

TEST(OneBitWriters, ModelCoversEveryKeyOfTheFormatTable) {
    ASSERT_EQ(ModelFormats().size(), 38u);
    ASSERT_EQ(OneBitFormats().size(), 38u);
    for (const OneBitFormat& format : OneBitFormats()) {
        SCOPED_TRACE(format.key);
        EXPECT_NO_THROW(ModelFormatFor(format.key));
        EXPECT_NE(FindWriter(format.key), nullptr);
    }
}

TEST(OneBitWriters, FixedSizesHeadersAndTrailers) {
    for (const ModelFormat& format : ModelFormats()) {
        if (!format.fileSize) continue;
        SCOPED_TRACE(format.key);
        const auto picture =
            MakeBitPicture(format.width, format.height, [](int x, int y) { return (x ^ y) & 1; });
        const Bytes file = WriteWithKey(format.key, ToBitmap(picture));
        ASSERT_EQ(long(file.size()), format.fileSize);
        const Bytes header = format.header(format.width, format.height);
        EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin())) << "header";
        EXPECT_TRUE(std::equal(format.trailer.rbegin(), format.trailer.rend(), file.rbegin()))
            << "trailer";
    }
}

TEST(OneBitWriters, PixelBitsLandWhereTheLayoutPutsThem) {
    for (const ModelFormat& format : ModelFormats()) {
        for (const NamedPicture& test : TestPictures(TestWidth(format), TestHeight(format))) {
            SCOPED_TRACE(std::string(format.key) + " " + test.name);
            const Bytes file = WriteWithKey(format.key, ToBitmap(test.picture));
            const Bytes expected = ModelFile(format, test.picture);
            EXPECT_EQ(file, expected) << FirstByteDifference(expected, file);
        }
    }
}

// A gray picture must come out as the reduction makes it: Floyd-Steinberg for every member but
// SIF, which thresholds (gray 128 is all white there, a dither pattern elsewhere).
TEST(OneBitWriters, GrayPicturesAreReducedByTheFormatsOperation) {
    for (const ModelFormat& format : ModelFormats()) {
        SCOPED_TRACE(format.key);
        const int w = TestWidth(format), h = TestHeight(format);
        TBitmap32 gray(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto level = std::uint8_t(x < w / 2 ? 128 : (x * 255) / w);
                gray.ScanLine(y)[x] = PackARGB(level, level, std::uint8_t(255 - level), 255);
            }
        TQBitmap reduced = Bitmap32ToQBitmap(gray);
        if (format.thresholds)
            ThresholdBinary(reduced);
        else
            DitherFloydSteinberg(reduced);
        const Bytes file = WriteWithKey(format.key, gray);
        const Bytes expected = ModelFile(format, FromReduced(reduced));
        EXPECT_EQ(file, expected) << FirstByteDifference(expected, file);
    }
}

// Fixed-size members stretch any picture to their size; members that keep the size accept
// one pixel; an empty picture writes without a fault.
TEST(OneBitWriters, AnySourceSizeIsWritten) {
    for (const ModelFormat& format : ModelFormats()) {
        SCOPED_TRACE(format.key);
        TBitmap32 small(5, 3);
        small.Fill(0xFFFFFFFFu);
        const Bytes file = WriteWithKey(format.key, small);
        if (format.fileSize) {
            EXPECT_EQ(long(file.size()), format.fileSize);
            EXPECT_EQ(long(WriteWithKey(format.key, TBitmap32(700, 1)).size()), format.fileSize);
            EXPECT_EQ(long(WriteWithKey(format.key, TBitmap32()).size()), format.fileSize);
        } else {
            EXPECT_EQ(file, ModelFile(format, MakeBitPicture(5, 3, [](int, int) { return true; })));
            const auto dot = MakeBitPicture(1, 1, [](int, int) { return false; });
            EXPECT_EQ(WriteWithKey(format.key, ToBitmap(dot)), ModelFile(format, dot));
            EXPECT_EQ(WriteWithKey(format.key, TBitmap32()), format.header(0, 0) + format.trailer);
        }
    }
}

TEST(OneBitWriters, WhitePicturesFillWithTheWhiteBit) {
    TBitmap32 white(40, 30);
    white.Fill(0xFFFFFFFFu);
    EXPECT_EQ(WriteWithKey("DOO", white), Repeat(32000, 0x00));
    EXPECT_EQ(WriteWithKey("DRG", white), Repeat(6400, 0xFF));
}

// Black 1: white gives 0 bits, and the six bits right of each row copy the white last pixel.
TEST(OneBitWriters, TenByTwoWhitePbm) {
    TBitmap32 white(10, 2);
    white.Fill(0xFFFFFFFFu);
    EXPECT_EQ(WriteWithKey("PBM", white), Text("P4\r10 2\r") + Repeat(4, 0));
    // With a black last column the padding bits are black too.
    white.ScanLine(0)[9] = white.ScanLine(1)[9] = 0xFF000000u;
    EXPECT_EQ(WriteWithKey("PBM", white), Text("P4\r10 2\r") + Hex("00 7F 00 7F"));
}

TEST(OneBitWriters, PagefoxDataNeverHolds9B) {
    // 1001 1011 in the first line of the first cell: black is 1.
    const auto picture = MakeBitPicture(640, 400, [](int x, int y) {
        return !(y == 0 && x < 8 && ((0x9B >> (7 - x)) & 1)) &&
               !(y == 1 && x < 8 && ((0x9A >> (7 - x)) & 1));
    });
    const Bytes file = WriteWithKey("PG", ToBitmap(picture));
    ASSERT_EQ(file.size(), 32001u);
    EXPECT_EQ(file[0], 'G');
    EXPECT_EQ(file[1], 0x9A);
    EXPECT_EQ(file[2], 0x9A);
    EXPECT_EQ(std::count(file.begin(), file.end(), 0x9B), 0);
}

TEST(OneBitWriters, XbmText) {
    // Two values: ", " between them, then directly CR and "};".
    TBitmap32 strip(16, 1);
    strip.Fill(0xFFFFFFFFu);
    strip.ScanLine(0)[0] = strip.ScanLine(0)[15] = 0xFF000000u;
    EXPECT_EQ(WriteWithKey("XBM", strip),
              Text("#define kez_width 16\r\n#define kez_height 1\r\nstatic char kez_bits[] = {\r\n"
                   "0x01, 0x80\r\n};"));
    // Eight values end a line, the eighth with its separator before the line end; a last value
    // that is the eighth has no separator.
    TBitmap32 black(64, 2);
    black.Fill(0xFF000000u);
    const Bytes file = WriteWithKey("XBM", black);
    const std::string line = "0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, \r\n";
    const std::string last = "0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF\r\n";
    EXPECT_EQ(std::string(file.begin(), file.end()),
              "#define kez_width 64\r\n#define kez_height 2\r\nstatic char kez_bits[] = {\r\n" +
                  line + last + "\r\n};");
}

TEST(OneBitWriters, SifRowsOfOneColourAreOneByte) {
    TBitmap32 black(19, 7);
    black.Fill(0xFF000000u);
    const Bytes file = WriteWithKey("SIF", black);
    ASSERT_EQ(file.size(), 30u + 7u);
    EXPECT_EQ(Bytes(file.begin() + 30, file.end()), Repeat(7, 1));
    EXPECT_EQ(Bytes(file.begin() + 26, file.begin() + 30), Hex("13 00 07 00"));
}

// The brush byte is 01 for white; a half-transparent white is still white.
TEST(OneBitWriters, BrushBytesAreOneForWhite) {
    TBitmap32 brush(8, 8);
    brush.Fill(0x80FFFFFFu);
    brush.ScanLine(3)[5] = 0xFF000000u;
    Bytes expected = Repeat(64, 1);
    expected[3 * 8 + 5] = 0;
    EXPECT_EQ(WriteWithKey("BRU", brush), expected);
}

}  // namespace
