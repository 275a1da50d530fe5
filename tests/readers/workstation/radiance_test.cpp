// Radiance pictures: ImageMagick's run-length files (four or more header lines before the
// blank one) decode as ImageMagick decodes them; flat scanlines built here give the levels
// worked out by hand (fractions dropped), bright channels stop at 255 rather than wrapping, and
// damaged packets keep what came before.
#include "readers/workstation/radiance.h"

#include <gtest/gtest.h>

#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

TEST(RadianceFromPeers, RunLengthScanlinesAsImageMagickDecodesThem) {
    TempDir dir;
    // Widths of 8 and more are packed; the flat band gives long runs.
    const std::vector<std::string> options = {"-fill",  "orange", "-draw", "rectangle 0,3 60,5",
                                              "-depth", "8"};
    for (const int width : {61, 5}) {
        SCOPED_TRACE(width);
        const std::string file = WriteWithConvert(dir, "picture.hdr", Plasma(width, 9, options));
        const Bytes bytes = ReadWholeFile(file);
        const std::string text(bytes.begin(), bytes.begin() + 120);
        ASSERT_NE(text.find("FORMAT=32-bit_rle_rgbe\n\n-Y 9 +X"), std::string::npos);
        TQBitmap expected, image;
        ASSERT_TRUE(PeerDecode(file, expected));
        ASSERT_EQ(ReadWithKey(file, "RAD", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

Bytes Flat(const std::string& resolution, const Bytes& pixels) {
    return Text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n" + resolution + "\n") + pixels;
}

TEST(RadianceBuilt, LevelsTruncatedAndClamped) {
    // Exponent 128: value x 255 / 256; 129 doubles it; 136 multiplies by 255 and clamps.
    const Bytes file =
        Flat("-Y 1 +X 4", {100, 200, 1, 128, 100, 200, 1, 129, 1, 0, 2, 136, 255, 255, 255, 0});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "RAD", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(99, 199, 0));   // 99.6, 199.2, 0.996
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(199, 255, 1));  // 199.2, 398.4 clamped, 1.99
    EXPECT_EQ(image.GetPixel(2, 0), Rgb(255, 0, 255));
    EXPECT_EQ(image.GetPixel(3, 0), Rgb(0, 0, 0));
}

TEST(RadianceFailures, HeaderAndDamagedScanlines) {
    struct Case {
        const char* name;
        Bytes file;
        ReadResult result;
    };
    const Case cases[] = {
        {"no blank line", Text("#?RADIANCE\n-Y 1 +X 1\n") + Bytes(4, 0), kReadCannotOpen},
        {"no X", Flat("-Y 1 +Z 1", Bytes(4, 0)), kReadCannotOpen},
        {"width 0", Flat("-Y 1 +X 0", Bytes(4, 0)), kReadCannotOpen},
        {"width 3001", Flat("-Y 1 +X 3001", Bytes(4, 0)), kReadTooBig},
        {"height 3001", Flat("-Y 3001 +X 1", Bytes(4, 0)), kReadTooBig},
        {"hostile size", Flat("-Y 3000 +X 3000", Bytes(40, 0)), kReadCannotOpen},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, "RAD", image), c.result) << c.name;
    }
    // A packed scanline of 8 pixels whose red channel holds a copy of 9: the row is damaged
    // and nothing of it is shown; the first row stays.
    Bytes rows = {2, 2, 0, 8};
    for (int channel = 0; channel < 4; ++channel) rows = rows + Bytes{128 + 8, 128};
    rows = rows + Bytes{2, 2, 0, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Flat("-Y 2 +X 8", rows), "RAD", image), kReadOk);
    EXPECT_EQ(image.GetPixel(7, 0), Rgb(127, 127, 127));
    EXPECT_EQ(image.GetPixel(0, 1), 0u);
}

}  // namespace
