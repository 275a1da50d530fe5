// X bitmaps written by netpbm (X11 and X10), ImageMagick and our own writer, with every kind of
// line end, must give the picture they were made from, as xbmtopbm decodes them; hand-built files
// pin the parsing of values and the refused sizes.
#include "readers/portable/xbm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

// One line end replaced by another throughout.
Bytes WithLineEnds(const Bytes& crOnly, const std::string& lineEnd) {
    Bytes out;
    for (const std::uint8_t c : crOnly) {
        if (c == '\r')
            out.insert(out.end(), lineEnd.begin(), lineEnd.end());
        else
            out.push_back(c);
    }
    return out;
}

TEST(Xbm, PeerAndOwnFilesDecode) {
    TempDir dir;
    const TQBitmap picture =
        Raster(21, 6, [](int x, int y) { return (x * x + 3 * y) % 7 >= 3 ? kBlack : kWhite; });
    const std::string pbm = dir.Write("source.pbm", WriteWithKey("PBM", picture));
    const Bytes ours = WriteWithKey("XBM", picture);
    ASSERT_NE(std::find(ours.begin(), ours.end(), '\r'), ours.end());
    struct Case {
        std::string file;
        bool peerReads;  // xbmtopbm reads lines that end in LF
    };
    const Case cases[] = {
        {WriteWithNetpbm(dir, "x11.xbm", {"pbmtoxbm", pbm}), true},
        {WriteWithNetpbm(dir, "x10.xbm", {"pbmtoxbm", "-x10", pbm}), true},
        {WriteWithConvert(dir, "im.xbm", {pbm}), true},
        {dir.Write("ourslf.xbm", WithLineEnds(ours, "\n")), true},
        {dir.Write("ours.xbm", ours), false},
        {dir.Write("ourscrlf.xbm", WithLineEnds(ours, "\r\n")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TQBitmap image;
        ASSERT_EQ(ReadWithKey(c.file, "XBM", image), kReadOk);
        EXPECT_EQ(FirstDifference(picture, image), "");
        if (!c.peerReads) continue;
        TQBitmap expected;
        ASSERT_TRUE(NetpbmDecode("xbmtopbm", c.file, expected));
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

TEST(Xbm, ValuesAreNumbersWhateverSeparatesThem) {
    struct Case {
        const char* name;
        std::string file;
    };
    // Two rows of 10 pixels: black at x = 0 and x = 9 of the first row, the second all black.
    const TQBitmap expected =
        Raster(10, 2, [](int x, int y) { return y == 1 || x == 0 || x == 9 ? kBlack : kWhite; });
    const Case cases[] = {
        {"data on the bits[] line",
         "#define a_width 10\n#define a_height 2\n"
         "static char a_bits[] = { 0x01, 0x02,\n0xff,0x03 };\n"},
        {"tabs and no spaces",
         "#define a_width 10\n#define a_height 2\nstatic char a_bits[] = {\n"
         "\t0x01,\t0x02,0xFF,\t0x3};"},
        {"decimal and comments",
         "#define a_width 10 /* w */\n#define a_height 2\n"
         "static unsigned char a_bits[] = {\n1, /* x */ 2, 255, 3};"},
        {"a picture named width",
         "#define width_width 10\n#define width_height 2\n"
         "static char width_bits[] = {0x01,0x02,0xff,0x03};"},
        {"X10 shorts, low byte first",
         "#define a_width 10\r\n#define a_height 2\r\nstatic short a_bits[] = {\r\n"
         "0x0201, 0x03ff};\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(c.file), "XBM", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

TEST(Xbm, RefusedSizes) {
    struct Case {
        const char* name;
        std::string header;
        ReadResult result;
    };
    const Case cases[] = {
        {"width 3001", "#define a_width 3001\n#define a_height 1\n", kReadTooBig},
        {"height 3001", "#define a_width 1\n#define a_height 3001\n", kReadTooBig},
        {"width 0", "#define a_width 0\n#define a_height 1\n", kReadCannotOpen},
        {"no height", "#define a_width 8\n", kReadCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(c.header + "static char a_bits[] = {0x00};"), "XBM", image),
                  c.result);
    }
    TQBitmap image;
    EXPECT_EQ(
        ReadBytesWithKey(Text("#define a_width 3000\n#define a_height 1\nstatic char a_bits[] = {"),
                         "XBM", image),
        kReadOk);
    EXPECT_EQ(ReadBytesWithKey(Text("#define a_width 8\n#define a_height 1\n"), "XBM", image),
              kReadCannotOpen);
}

}  // namespace
