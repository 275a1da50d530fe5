// PGX pictures written by ImageMagick must give back their 8-bit source;
// hand-built headers pin byte order, signed samples, scaling of other depths and refusals.
#include "readers/portable/pgx.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

// At 16 bits. (ImageMagick's 8-bit files repeat each row's first byte after the row, which no
// header field announces, so they are not a reference.)
TEST(Pgx, PeerFileGivesTheSourceBack) {
    TempDir dir;
    const std::string grey =
        WriteWithNetpbm(dir, "grey.pgm", {"ppmtopgm", WriteSource(dir, "source.ppm", 9, 5)});
    const std::string file = WriteWithConvert(dir, "x.pgx", {grey, "-depth", "16"}, "pgx:");
    const Bytes bytes = ReadWholeFile(file);
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "PG ML + 16");
    TQBitmap image;
    ASSERT_EQ(ReadWithKey(file, "PGX", image), kReadOk);
    EXPECT_EQ(FirstDifference(SourceRaster(grey), image), "");
}

TEST(Pgx, HeadersAndSamples) {
    struct Case {
        const char* name;
        std::string header;
        Bytes data;
        std::vector<TPixel> expected;
    };
    const Case cases[] = {
        {"big-endian 16 bits",
         "PG ML + 16 2 1\n",
         {0xFF, 0xFE, 0x80, 0x80},
         {Grey(254), Grey(128)}},
        {"little-endian 12 bits",
         "PG LM +12 2 1\n",
         {0xFF, 0x0F, 0x00, 0x08},
         {Grey(255), Grey(127)}},
        {"signed 8 bits", "PG ML - 8 3 1\n", {0x80, 0x00, 0x7F}, {Grey(0), Grey(128), Grey(255)}},
        {"4 bits scale to 255", "PG ML + 4 3 1\n", {7, 15, 16}, {Grey(119), Grey(255), Grey(255)}},
        {"CR LF after the header", "PG ML + 8 2 1\r\n", {10, 13}, {Grey(10), Grey(13)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(c.header) + c.data, "PGX", image), kReadOk);
        EXPECT_EQ(FirstDifference(Row(c.expected), image), "");
    }
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(Text("PG MX + 8 1 1\n\x01"), "PGX", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Text("PG ML + 17 1 1\n\x01\x01\x01"), "PGX", image),
              kReadUnsupportedSubformat);
    EXPECT_EQ(ReadBytesWithKey(Text("PG ML + 8 0 1\n\x01"), "PGX", image), kReadCannotOpen);
}

}  // namespace
