// MTV files as ImageMagick writes them and as hand-built variants (the extra byte after the
// header line, bad sizes), checked against mtvtoppm; Scitex scans built here in grey and in
// colour, at an odd width whose plane rows are padded, checked against ImageMagick.
#include "readers/workstation/text_sizes.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

TEST(MtvFromPeers, DecodesAsMtvtoppm) {
    TempDir dir;
    const std::string convert =
        WriteWithConvert(dir, "picture.mtv", Plasma(13, 7, {"-depth", "8"}));
    // The same pixels with one more byte after the header line, as some writers put it.
    Bytes padded = ReadWholeFile(convert);
    padded.insert(padded.begin() + 5, 0x00);
    ASSERT_EQ(std::string(padded.begin(), padded.begin() + 5), "13 7\n");
    TQBitmap expected, image;
    ASSERT_TRUE(NetpbmDecode("mtvtoppm", convert, expected));
    ASSERT_EQ(ReadWithKey(convert, "MTV", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
    ASSERT_EQ(ReadBytesWithKey(padded, "MTV", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
}

TEST(MtvFailures, HeaderLine) {
    struct Case {
        const char* name;
        Bytes file;
        ReadResult result;
    };
    const Case cases[] = {
        {"width 0", Text("0 1\n") + Bytes(3, 0), kReadCannotOpen},
        {"height 0", Text("1 0\n") + Bytes(3, 0), kReadCannotOpen},
        {"no numbers", Text("P6 1 1\n") + Bytes(3, 0), kReadCannotOpen},
        {"no line end", Text("1 1") + Bytes(3, 7), kReadCannotOpen},
        {"width 3001", Text("3001 1\n") + Bytes(9003, 0), kReadTooBig},
        {"height 3001", Text("1 3001\n") + Bytes(9003, 0), kReadTooBig},
        {"hostile size", Text("3000 3000\n") + Bytes(30, 0), kReadCannotOpen},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, "MTV", image), c.result) << c.name;
    }
    // Two bytes more than the pixels: the first pixel is not moved.
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Text("1 1\n") + Bytes{1, 2, 3, 4, 5}, "MTV", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(1, 2, 3));
    const Bytes whole = Text("4 3\n") + RandomBytes(36, 1);
    EXPECT_EQ(CheckTruncatedDecode(whole, "MTV", whole.size() - 10), "");
}

// The 2048-byte header: "CT" at 80, units and separations at 1024, the page size in
// millimetres as two numbers of 14 characters, the sizes in pixels as right-aligned numbers of
// 12 characters at 1056 (rows) and 1068 (columns), as ImageMagick's reader wants them.
Bytes ScitexHeader(int width, int height, std::uint8_t separations) {
    Bytes header(2048, 0);
    header[80] = 'C', header[81] = 'T';
    header[1024] = 'M';
    header[1025] = separations;
    for (const std::size_t at : {1028, 1042})
        std::copy_n("          10.0", 14, header.begin() + at);
    char field[13];
    std::snprintf(field, sizeof field, "%12d", height);
    std::copy_n(field, 12, header.begin() + 1056);
    std::snprintf(field, sizeof field, "%12d", width);
    std::copy_n(field, 12, header.begin() + 1068);
    return header;
}

TEST(ScitexBuilt, GreyAndColourAsImageMagickDecodesThem) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* key;
        int width, height;
        std::uint8_t separations;
    };
    for (const Case& c :
         {Case{"grey", "SCT", 40, 7, 1}, Case{"colour", "CT", 40, 7, 3},
          Case{"colour odd width", "CH", 13, 5, 3}, Case{"grey odd width", "SCT", 13, 5, 1}}) {
        SCOPED_TRACE(c.name);
        const std::size_t planeRow = std::size_t((c.width + 1) / 2 * 2);
        const Bytes file = ScitexHeader(c.width, c.height, c.separations) +
                           RandomBytes(planeRow * c.height * c.separations, 2);
        const std::string path = dir.Write("scan.sct", file);
        TQBitmap expected, image;
        ASSERT_TRUE(PeerDecode(path, expected));
        ASSERT_EQ(ReadWithKey(path, c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

TEST(ScitexFailures, SignatureAndSizes) {
    TQBitmap image;
    Bytes file = ScitexHeader(4, 4, 1) + Bytes(16, 0);
    file[81] = 'X';
    EXPECT_EQ(ReadBytesWithKey(file, "SCT", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(ScitexHeader(0, 4, 1) + Bytes(16, 0), "SCT", image),
              kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(ScitexHeader(30000, 30000, 1) + Bytes(16, 0), "SCT", image),
              kReadCannotOpen);
    Bytes letters = ScitexHeader(4, 4, 1) + Bytes(16, 0);
    letters[1070] = 'x';
    EXPECT_EQ(ReadBytesWithKey(letters, "SCT", image), kReadCannotOpen);
}

}  // namespace
