// ZSoft PCX: the 1-, 8- and 24-bit pictures that ImageMagick and netpbm write, plain and
// run-length, must decode to the pixels each writer's own decoder sees; other depths are left
// to the general-formats decoders.
#include "readers/pc/pcx.h"

#include <gtest/gtest.h>

#include <functional>

#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct ConvertCase {
    const char* name;
    std::vector<std::string> arguments;
};

class PcxFromImageMagick : public testing::TestWithParam<ConvertCase> {};

TEST_P(PcxFromImageMagick, DecodesLikeImageMagick) {
    TempDir dir;
    const std::string file = WriteWithConvert(dir, "picture.pcx", GetParam().arguments);
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(file, expected));
    ASSERT_EQ(ReadWithKey(file, "PCX", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
}

// Odd widths matter: ImageMagick writes an odd bytes-per-line field, though the format asks for
// an even one, so a reader that assumed padding would drift by a byte a row.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PcxFromImageMagick,
    testing::Values(ConvertCase{"RunLength8OddWidth", Plasma(37, 23, {"-colors", "200"})},
                    ConvertCase{"RunLength8EvenWidth", Plasma(38, 23, {"-colors", "200"})},
                    ConvertCase{"RunLength24OddWidth", Plasma(37, 23)},
                    ConvertCase{"Plain8OddWidth",
                                Plasma(37, 23, {"-colors", "200", "-compress", "none"})},
                    ConvertCase{"Plain24OddWidth", Plasma(37, 23, {"-compress", "none"})},
                    ConvertCase{"Plain24EvenWidth", Plasma(38, 23, {"-compress", "none"})}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// netpbm's PCX writer and reader. For one bit per pixel ImageMagick swaps the two colours of
// netpbm's files, so netpbm, whose decode matches the source picture, is the judge here.
TEST(PcxFromNetpbm, DecodesLikePcxtoppm) {
    TempDir dir;
    const std::string colour = WriteWithConvert(dir, "colour.ppm", Plasma(37, 23, {"-depth", "8"}));
    const std::string mono = WriteWithConvert(dir, "mono.pbm", Plasma(37, 23, {"-monochrome"}));
    struct Case {
        const char* name;
        std::vector<std::string> command;
    };
    const Case cases[] = {
        {"mono.pcx", {"ppmtopcx", mono}},
        {"eight.pcx", {"ppmtopcx", "-8bit", colour}},
        {"truecolour.pcx", {"ppmtopcx", "-24bit", colour}},
    };
    for (const Case& c : cases) {
        const std::string file = WriteWithNetpbm(dir, c.name, c.command);
        TQBitmap expected, image;
        ASSERT_TRUE(NetpbmDecode("pcxtoppm", file, expected)) << c.name;
        ASSERT_EQ(ReadWithKey(file, "PCX", image), kReadOk) << c.name;
        EXPECT_EQ(FirstDifference(expected, image), "") << c.name;
    }
}

// A plain 1-bit PCX built here from netpbm's decode, with rows longer than the width needs:
// the reader must step by the header's bytes per line. The header's colour map says red and
// blue, but one-bit pictures are black and white.
TEST(PcxFixtures, PlainOneBitFollowsBytesPerLine) {
    TempDir dir;
    const std::string mono = WriteWithConvert(dir, "mono.pbm", Plasma(37, 23, {"-monochrome"}));
    TQBitmap source;
    ASSERT_TRUE(NetpbmDecode("pamtopnm", mono, source));
    const int bytesPerLine = 8;  // 5 would do
    Bytes file(128, 0);
    file[0] = 10, file[1] = 5, file[2] = 0, file[3] = 1;
    file[8] = 36, file[10] = 22;           // Xmax, Ymax
    file[16] = 0xFF, file[19 + 2] = 0xFF;  // map entry 0 red, entry 1 blue
    file[65] = 1;
    file[66] = bytesPerLine;
    for (int y = 0; y < 23; ++y) {
        Bytes row(bytesPerLine, 0xA5);  // padding that would show if read as pixels
        for (int x = 0; x < 37; ++x) {
            const std::uint8_t bit = std::uint8_t(0x80 >> (x % 8));
            if (source.GetPixel(x, y) == kOpaqueWhite)
                row[std::size_t(x / 8)] |= bit;
            else
                row[std::size_t(x / 8)] &= std::uint8_t(~bit);
        }
        file.insert(file.end(), row.begin(), row.end());
    }
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "PCX", image), kReadOk);
    EXPECT_EQ(FirstDifference(source, image), "");
    EXPECT_EQ(CheckTruncatedDecode(file, "PCX", file.size() - 3 * bytesPerLine), "");
}

// Where the header's bytes-per-line field is too small for the width, rows are as long as the
// width needs.
TEST(PcxFixtures, BytesPerLineTooSmallFallsBackToTheWidth) {
    TempDir dir;
    const std::string file =
        WriteWithConvert(dir, "plain.pcx", Plasma(37, 23, {"-compress", "none"}));
    Bytes bytes = ReadWholeFile(file);
    ASSERT_EQ(bytes[66], 37);
    bytes[66] = 0;
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(file, expected));
    ASSERT_EQ(ReadBytesWithKey(bytes, "PCX", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
}

// Four-bit pictures, planar and packed, belong to the general-formats decoders: the reader
// gives 1 and the dispatch's fallback decodes them.
TEST(PcxFallback, FourBitPicturesGive1) {
    TempDir dir;
    const std::string few = WriteWithConvert(dir, "few.ppm", Plasma(37, 23, {"-colors", "12"}));
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"ppmtopcx", few},
          std::vector<std::string>{"ppmtopcx", "-packed", few}}) {
        const std::string file = WriteWithNetpbm(dir, "sixteen.pcx", command);
        const Bytes bytes = ReadWholeFile(file);
        ASSERT_EQ(bytes[3] * bytes[65], 4) << "four bits per pixel";
        TQBitmap image;
        EXPECT_EQ(ReadWithKey(file, "PCX", image), kReadUnsupportedFormat);
        EXPECT_EQ(ReadImage(file, "", image), kReadOk);
    }
}

TEST(PcxFailures, HeaderFaultsAndTruncation) {
    TempDir dir;
    const Bytes good = ReadWholeFile(WriteWithConvert(dir, "good.pcx", Plasma(37, 23)));
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        ReadResult expected;
    };
    const Case cases[] = {
        {"maker 11", [](Bytes& b) { b[0] = 11; }, kReadCannotOpen},
        {"version 1", [](Bytes& b) { b[1] = 1; }, kReadCannotOpen},
        {"version 6", [](Bytes& b) { b[1] = 6; }, kReadCannotOpen},
        {"encoding 2", [](Bytes& b) { b[2] = 2; }, kReadCannotOpen},
        {"Xmax below Xmin", [](Bytes& b) { b[4] = 200; }, kReadCannotOpen},
        {"65535 x 65535 in a small file", [](Bytes& b) { b[8] = b[9] = b[10] = b[11] = 0xFF; },
         kReadCannotOpen},
        {"bytes per line 65535", [](Bytes& b) { b[66] = b[67] = 0xFF; }, kReadCannotOpen},
        {"four planes of 8 bits", [](Bytes& b) { b[65] = 4; }, kReadUnsupportedFormat},
        {"eight planes of 1 bit", [](Bytes& b) { b[3] = 1, b[65] = 8; }, kReadUnsupportedFormat},
        {"header only", [](Bytes& b) { b.resize(128); }, kReadOk},
        {"shorter than a header", [](Bytes& b) { b.resize(60); }, kReadUnsupportedFormat},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(bytes, "PCX", image), c.expected) << c.name;
    }
    EXPECT_EQ(CheckTruncatedDecode(good, "PCX", good.size() / 2), "");
    const Bytes plain =
        ReadWholeFile(WriteWithConvert(dir, "plain.pcx", Plasma(37, 23, {"-compress", "none"})));
    EXPECT_EQ(CheckTruncatedDecode(plain, "PCX", plain.size() - 40), "");
}

}  // namespace
