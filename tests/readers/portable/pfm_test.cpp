// Float maps in both byte orders, as netpbm and ImageMagick write them from an 8-bit picture,
// must give that picture back; hand-built samples pin rounding, clamping and NaN.
#include "readers/portable/pfm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

TEST(Pfm, PeerFilesGiveTheSourceBack) {
    TempDir dir;
    const std::string colour = WriteSource(dir, "source.ppm", 9, 5);
    const std::string grey = WriteWithNetpbm(dir, "grey.pgm", {"ppmtopgm", colour});
    struct Case {
        const char* name;
        std::string file;
        std::string source;
    };
    const Case cases[] = {
        {"netpbm little-endian",
         WriteWithNetpbm(dir, "little.pfm", {"pamtopfm", "-endian=little", colour}), colour},
        {"netpbm big-endian", WriteWithNetpbm(dir, "big.pfm", {"pamtopfm", "-endian=big", colour}),
         colour},
        {"netpbm grey", WriteWithNetpbm(dir, "grey.pfm", {"pamtopfm", grey}), grey},
        {"ImageMagick", WriteWithConvert(dir, "im.pfm", {colour}, "pfm:"), colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadWithKey(c.file, "PFM", image), kReadOk);
        TQBitmap expected;
        // The expectation is netpbm's decode of the 8-bit source, not of the float file, so the
        // float round trip must be exact.
        ASSERT_TRUE(NetpbmDecode("pamtopnm", c.source, expected));
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

// Copies each float's bits into a 32-bit word and emits its bytes low first for little-endian,
// high first otherwise. For example, 1.0f (0x3F800000) gives 00 00 80 3F little-endian.
Bytes Floats(const std::vector<float>& values, bool littleEndian) {
    Bytes bytes;
    for (const float value : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(bits >> (littleEndian ? 8 * i : 24 - 8 * i)));
    }
    return bytes;
}

TEST(Pfm, SamplesRoundClampAndStartAtTheBottom) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> samples = {0.5f, 1.5f, -0.25f, nan, 0.2f, 1.0f};
    // Grey, two rows of three: the second row stored is the top one.
    const TQBitmap expected = Raster(3, 2, [](int x, int y) {
        // The first three samples stored are the bottom row: 0.5 rounds to 128, 1.5 clamps to 255
        // and -0.25 to 0. The top row is NaN as 0, 0.2*255 = 51, and 1.0 as 255.
        const int levels[2][3] = {{0, 51, 255}, {128, 255, 0}};
        return Grey(levels[y][x]);
    });
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        // A negative scale marks little-endian and a positive one big-endian. Both files expect
        // the same picture, so a magnitude of 2.5 does not change the samples. The headers also
        // try CR LF, double spaces, a tab and a comment.
        const Bytes file = Text(little ? "Pf\r\n3  2\r\n-1.0\n" : "Pf\n3\t2\n# scale\n+2.5\n") +
                           Floats(samples, little);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "PFM", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
    TQBitmap image;
    // The magic "PG" is refused here.
    EXPECT_EQ(ReadBytesWithKey(Text("PG\n1 1\n1.0\n") + Floats({0.5f}, false), "PFM", image),
              kReadCannotOpen);
    // A width of 0 is refused.
    EXPECT_EQ(ReadBytesWithKey(Text("PF\n0 1\n1.0\n") + Floats({0.5f}, false), "PFM", image),
              kReadCannotOpen);
}

}  // namespace
