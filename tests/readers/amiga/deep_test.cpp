// "DEEP" true-colour files, built byte by byte (no peer here reads or writes them): pixel
// order, unknown chunks, and damaged files.
#include "readers/amiga/deep.h"

#include <gtest/gtest.h>

#include "tests/readers/amiga/iff_fixtures.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace iff_fixtures;

// A DLOC holds four big-endian 16-bit words, 8 bytes in all: the width, the height, then two
// zeros.
Bytes Dloc(unsigned width, unsigned height) {
    Bytes data;
    for (unsigned value : {width, height, 0u, 0u}) PutBig16(data, value);
    return Chunk("DLOC", data);
}

TEST(Deep, FourBytesPerPixelRowByRow) {
    TQBitmap image;
    // Each pixel is four bytes, read as red, green and blue and then a byte that does not set
    // alpha. The bytes 1, 2, 3, 0 come out as 0xFF010203.
    const Bytes twoByOne = Form("DEEP", {Dloc(2, 1), Chunk("DBOD", {1, 2, 3, 0, 4, 5, 6, 0})});
    ASSERT_EQ(ReadBytesWithKey(twoByOne, "DEEP", image), kReadOk);
    ASSERT_EQ(image.Width(), 2);
    ASSERT_EQ(image.Height(), 1);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF010203u);
    EXPECT_EQ(image.GetPixel(1, 0), 0xFF040506u);

    // 3 x 2 behind an odd-length chunk and a DGBL the reader does not need; the last pixel
    // is cut off and stays 0.
    Bytes pixels;
    for (std::uint8_t i = 0; i < 6; ++i)
        pixels.insert(pixels.end(), {i, std::uint8_t(10 * i), 99, 0xEE});
    // Dropping 2 bytes leaves 22: five whole pixels and half of the sixth.
    pixels.resize(pixels.size() - 2);
    const Bytes file =
        Form("DEEP", {Chunk("DGBL", {0, 3, 0, 2, 0, 0, 0}), Dloc(3, 2), Chunk("DBOD", pixels)});
    ASSERT_EQ(ReadBytesWithKey(file, "DEEP", image), kReadOk);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(image.GetPixel(i % 3, i / 3),
                  PackARGB(std::uint8_t(i), std::uint8_t(10 * i), 99, 255))
            << i;
    // Pixel (2, 1) is the sixth pixel, the one only partly present, so it stays all zero.
    EXPECT_EQ(image.GetPixel(2, 1), 0u);
}

TEST(Deep, FormsAndDamagedHeaders) {
    // Eight bytes of 7 are enough for the 2 x 1 picture that most cases declare.
    const Bytes body = Chunk("DBOD", Bytes(8, 7));
    struct Case {
        const char* name;
        Bytes bytes;
        ReadResult expected;
    };
    // Only the DBOD with a length of FFFFFFFF still reads, taking what the file holds. A size of
    // 65535 x 65535 and a height of 0 are refused, and so are a missing or late DLOC and a missing
    // DBOD.
    const Case cases[] = {
        {"not FORM", Bytes{'L', 'I', 'S', 'T', 0, 0, 0, 4, 'D', 'E', 'E', 'P'}, kReadCannotOpen},
        {"a picture form", Form("ILBM", {Dloc(2, 1), body}), kReadUnsupportedSubformat},
        {"no DLOC", Form("DEEP", {body}), kReadCannotOpen},
        {"no DBOD", Form("DEEP", {Dloc(2, 1)}), kReadCannotOpen},
        {"DBOD before DLOC", Form("DEEP", {body, Dloc(2, 1)}), kReadCannotOpen},
        {"65535 x 65535", Form("DEEP", {Dloc(65535, 65535), body}), kReadCannotOpen},
        {"height 0", Form("DEEP", {Dloc(2, 0), body}), kReadCannotOpen},
        {"length FFFFFFFF", Form("DEEP", {Dloc(2, 1), Chunk("DBOD", Bytes(8, 7), 0xFFFFFFFF)}),
         kReadOk},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.bytes, "DEEP", image), c.expected) << c.name;
    }
}

}  // namespace
