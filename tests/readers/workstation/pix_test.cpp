// "PIX" pictures built here: "PIXT" files of one, two, four and eight planes after headers of
// each length, and 8-bit scientific images through the false-colour table.
#include "readers/workstation/pix.h"

#include <gtest/gtest.h>

#include "tests/readers/workstation/reference.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace workstation_reference;

Bytes Pixt(std::uint8_t headerKind, std::uint8_t planes, int width, int height) {
    const Bytes extra(headerKind == 1 ? 2 : headerKind == 2 ? 4 : 0, 0xEE);
    return Text("PIXT") + Bytes{0, headerKind, 0, planes} + WordBE(unsigned(width)) +
           WordBE(unsigned(height)) + extra;
}

Bytes Colours(int count) {
    Bytes colours;
    for (int i = 0; i < count; ++i)
        colours = colours + Bytes{std::uint8_t(i * 10), std::uint8_t(i * 20), std::uint8_t(i)};
    return colours;
}

TEST(PixBuilt, PixtPlanes) {
    TQBitmap image;
    // One plane at width 12: one byte a row, the last four columns blank.
    ASSERT_EQ(ReadBytesWithKey(Pixt(0, 1, 12, 2) + Bytes{0xA0, 0x0F}, "PIX", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), kOpaqueBlack);
    EXPECT_EQ(image.GetPixel(1, 0), kOpaqueWhite);
    EXPECT_EQ(image.GetPixel(7, 1), kOpaqueBlack);
    EXPECT_EQ(image.GetPixel(8, 0), 0u);
    // Two planes after a header of 2 more bytes: index = plane 0 + 2 x plane 1, leftmost pixel
    // in bit 15 of each word; width 18 takes two groups.
    ASSERT_EQ(ReadBytesWithKey(Pixt(1, 2, 18, 1) + Colours(4) + WordBE(0x8000) + WordBE(0xC000) +
                                   WordBE(0x4000) + WordBE(0x0000),
                               "PIX", image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(30, 60, 3));
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(20, 40, 2));
    EXPECT_EQ(image.GetPixel(2, 0), Rgb(0, 0, 0));
    EXPECT_EQ(image.GetPixel(17, 0), Rgb(10, 20, 1));
    // Four planes after a header of 4 more bytes: index 1 + 4 + 8.
    ASSERT_EQ(ReadBytesWithKey(Pixt(2, 4, 16, 1) + Colours(16) + WordBE(0x8000) + WordBE(0) +
                                   WordBE(0x8000) + WordBE(0x8000),
                               "PIX", image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(130, 260 & 255, 13));
    // Eight planes: 256 colours and a byte a pixel.
    ASSERT_EQ(ReadBytesWithKey(Pixt(0, 8, 2, 1) + Colours(256) + Bytes{7, 200}, "PIX", image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(200 * 10 & 255, 200 * 20 & 255, 200));
    EXPECT_EQ(ReadBytesWithKey(Pixt(0, 3, 2, 1) + Bytes(20, 0), "PIX", image),
              kReadUnsupportedSubformat);
}

TEST(PixBuilt, FalseColours) {
    const Bytes file = DWordBE(18) + DWordBE(8) + Bytes(18, 0) + Word(4) + Word(1) + Bytes(28, 0) +
                       Bytes{0x00, 0x33, 0x5F, 0xF0};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "PIX", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(image.GetPixel(1, 0), 0xFFA7A7A7u);
    EXPECT_EQ(image.GetPixel(2, 0), 0xFFE6E6FCu);
    EXPECT_EQ(image.GetPixel(3, 0), 0xFF9E9E28u);
    Bytes wrong = file;
    wrong[7] = 9;
    EXPECT_EQ(ReadBytesWithKey(wrong, "PIX", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(DWordBE(18) + DWordBE(8) + Bytes(18, 0) + Word(60000) + Word(60000) +
                                   Bytes(28, 0),
                               "PIX", image),
              kReadCannotOpen);
}

}  // namespace
