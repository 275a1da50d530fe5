// X window dumps as netpbm and ImageMagick write them: the window's name and a colour map
// before the pixels, 8-bit colour-mapped and grey pictures, 24-bit pixels of three bytes in
// padded lines and 32-bit direct colour, each decoded as its writer's own reader decodes it
// (xwdtopnm takes ImageMagick's 24-bit dumps for colour-mapped ones); a 16-bit little-endian
// dump built here through its masks; and the header's limits.
#include "readers/workstation/xwd.h"

#include <gtest/gtest.h>

#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

TEST(XwdFromPeers, DecodesAsXwdtopnm) {
    TempDir dir;
    const std::string colour = WriteWithConvert(dir, "colour.ppm", Plasma(13, 7, {"-depth", "8"}));
    const std::string few =
        WriteWithConvert(dir, "few.ppm", Plasma(13, 7, {"-colors", "12", "-depth", "8"}));
    const std::string grey =
        WriteWithConvert(dir, "grey.pgm", Plasma(13, 7, {"-colorspace", "gray", "-depth", "8"}));
    struct Case {
        const char* name;
        std::string file;
        std::uint32_t bitsPerPixel;
        bool fromNetpbm;
    };
    const Case cases[] = {
        {"pnmtoxwd colour map", WriteWithNetpbm(dir, "map.xwd", {"pnmtoxwd", few}), 8, true},
        {"pnmtoxwd grey", WriteWithNetpbm(dir, "grey.xwd", {"pnmtoxwd", grey}), 8, true},
        {"pnmtoxwd direct colour",
         WriteWithNetpbm(dir, "direct.xwd", {"pnmtoxwd", "-directcolor", colour}), 32, true},
        {"convert 24-bit padded lines",
         WriteWithConvert(dir, "convert.xwd", Plasma(13, 7, {"-depth", "8"})), 24, false},
        {"convert colour map",
         WriteWithConvert(dir, "convertmap.xwd", Plasma(13, 7, {"-colors", "9"})), 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = ReadWholeFile(c.file);
        ASSERT_EQ(bytes[47], c.bitsPerPixel);
        TQBitmap expected, image;
        ASSERT_TRUE(c.fromNetpbm ? NetpbmDecode("xwdtopnm", c.file, expected)
                                 : PeerDecode(c.file, expected));
        ASSERT_EQ(ReadWithKey(c.file, "XWD", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

// A version 7 header of 100 bytes plus the name "w" and its terminator.
Bytes Header(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
             std::uint32_t bytesPerLine, std::uint32_t byteOrder, std::uint32_t visual,
             std::uint32_t colours, std::array<std::uint32_t, 3> masks = {0, 0, 0}) {
    Bytes header;
    for (std::uint32_t field :
         {102u,    7u,      2u,           bitsPerPixel, width,  height,   0u,       byteOrder, 32u,
          1u,      32u,     bitsPerPixel, bytesPerLine, visual, masks[0], masks[1], masks[2],  8u,
          colours, colours, width,        height,       0u,     0u,       0u})
        header = header + DWordBE(field);
    return header + Text("w") + Bytes{0};
}

TEST(XwdBuilt, LittleEndianSixteenBitsThroughTheMasks) {
    // RGB565, least significant byte first: F800 red, 07E0 green, 001F blue, 8410 mid grey.
    const Bytes file = Header(2, 2, 16, 6, 0, 4, 0, {0xF800, 0x07E0, 0x001F}) + Word(0xF800) +
                       Word(0x07E0) + Bytes{0xAA, 0xBB} + Word(0x001F) + Word(0x8410) +
                       Bytes{0xCC, 0xDD};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "XWD", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(0, 255, 0));
    EXPECT_EQ(image.GetPixel(0, 1), Rgb(0, 0, 255));
    // 16 of 31 and 32 of 63 widen to 132 and 130.
    EXPECT_EQ(image.GetPixel(1, 1), Rgb(132, 130, 132));
}

// The colour map's entries name the pixel value they stand for; values no entry names stay
// transparent black.
TEST(XwdBuilt, ColourMapEntriesByTheirPixelValue) {
    auto entry = [](std::uint32_t pixel, unsigned red, unsigned green, unsigned blue) {
        return DWordBE(pixel) + WordBE(red) + WordBE(green) + WordBE(blue) + Bytes{7, 0};
    };
    const Bytes file = Header(3, 1, 8, 3, 1, 3, 2) + entry(5, 0x1212, 0x3434, 0x5656) +
                       entry(0, 0xFFFF, 0x8080, 0) + Bytes{5, 0, 9};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "XWD", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(0xFF, 0x80, 0));
    EXPECT_EQ(image.GetPixel(2, 0), 0u);
}

// Version 6: header size, version, display type and planes, pixmap format, width, height and
// six 16-bit window fields, then the window's name.
TEST(XwdBuilt, VersionSixGreyAndColour) {
    const auto header = [](std::uint32_t planes, std::uint32_t width) {
        return DWordBE(42) + DWordBE(6) + DWordBE(0) + DWordBE(planes) + DWordBE(2) +
               DWordBE(width) + DWordBE(1) + Bytes(12, 0) + Text("w") + Bytes{0};
    };
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(header(1, 2) + Bytes{7, 200}, "XWD", image), kReadOk);
    EXPECT_EQ(image.GetPixel(1, 0), Grey(200));
    ASSERT_EQ(ReadBytesWithKey(header(3, 1) + Bytes{0, 10, 20, 30}, "XWD", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(ReadBytesWithKey(header(2, 1) + Bytes(4, 0), "XWD", image),
              kReadUnsupportedSubformat);
}

TEST(XwdFailures, HeaderLimits) {
    struct Case {
        const char* name;
        Bytes file;
        ReadResult result;
    };
    const Case cases[] = {
        {"one bit a pixel", Header(8, 1, 1, 4, 1, 0, 0) + Bytes(4, 0), kReadUnsupportedSubformat},
        {"width 3001", Header(3001, 1, 8, 3001, 1, 0, 0) + Bytes(3001, 0), kReadTooBig},
        {"height 3001", Header(1, 3001, 8, 4, 1, 0, 0) + Bytes(4, 0), kReadTooBig},
        {"version 5", Bytes{0, 0, 0, 102, 0, 0, 0, 5} + Bytes(200, 0), kReadCannotOpen},
        {"width 0", Header(0, 1, 8, 4, 1, 0, 0) + Bytes(4, 0), kReadCannotOpen},
        {"lines shorter than the width",
         Header(4, 1, 32, 12, 1, 4, 0, {0xFF0000, 0xFF00, 0xFF}) + Bytes(16, 0), kReadCannotOpen},
        {"colour map past the end", Header(1, 1, 8, 4, 1, 3, 1000) + Bytes(4, 0), kReadCannotOpen},
        {"true colour without masks", Header(1, 1, 32, 4, 1, 4, 0) + Bytes(4, 0),
         kReadUnsupportedSubformat},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, "XWD", image), c.result) << c.name;
    }
    // A dump cut short keeps its whole rows and pixels.
    const Bytes grey = Header(6, 4, 8, 8, 1, 0, 0) + RandomBytes(32, 3);
    EXPECT_EQ(CheckTruncatedDecode(grey, "XWD", grey.size() - 13), "");
}

}  // namespace
