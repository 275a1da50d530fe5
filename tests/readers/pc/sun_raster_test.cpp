// Sun raster files: netpbm's standard files and ImageMagick's RGB-type files must decode as
// rasttopnm and ImageMagick decode them: rows padded to an even length, true colour blue first
// in the standard type and red first in the RGB type, 32-bit pixels with a spare byte first.
#include "readers/pc/sun_raster.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBig32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(value >> shift));
}

Bytes BuildSunRaster(std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                     std::uint32_t type, std::uint32_t mapType, const Bytes& map,
                     const Bytes& pixels) {
    Bytes bytes;
    for (std::uint32_t field : {0x59A66A95u, width, height, depth, std::uint32_t(pixels.size()),
                                type, mapType, std::uint32_t(map.size())})
        PutBig32(bytes, field);
    bytes.insert(bytes.end(), map.begin(), map.end());
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// netpbm's standard (type 1) files at widths whose rows need no padding.
TEST(SunRasterFromNetpbm, DecodesLikeRasttopnmAndImageMagick) {
    TempDir dir;
    const std::string colour = WriteWithConvert(dir, "colour.ppm", Plasma(38, 23, {"-depth", "8"}));
    const std::string few = WriteWithConvert(dir, "few.ppm", Plasma(38, 23, {"-colors", "40"}));
    const std::string mono = WriteWithConvert(dir, "mono.pbm", Plasma(48, 23, {"-monochrome"}));
    struct Case {
        const char* name;
        std::string source;
        std::uint8_t depth;
    };
    const Case cases[] = {
        {"mono.ras", mono, 1}, {"mapped.ras", few, 8}, {"colour.ras", colour, 24}};
    for (const Case& c : cases) {
        const std::string file = WriteWithNetpbm(dir, c.name, {"pnmtorast", "-standard", c.source});
        const Bytes bytes = ReadWholeFile(file);
        ASSERT_EQ(bytes[15], c.depth) << c.name;
        ASSERT_EQ(bytes[23], 1) << c.name << " is of the standard type";
        TQBitmap fromNetpbm, fromImageMagick, image;
        ASSERT_TRUE(NetpbmDecode("rasttopnm", file, fromNetpbm)) << c.name;
        ASSERT_TRUE(PeerDecode(file, fromImageMagick)) << c.name;
        ASSERT_EQ(ReadWithKey(file, "RAS", image), kReadOk) << c.name;
        EXPECT_EQ(FirstDifference(fromNetpbm, image), "") << c.name;
        EXPECT_EQ(FirstDifference(fromImageMagick, image), "") << c.name;
    }
}

TEST(SunRasterFromImageMagick, ColourMappedAtEvenWidth) {
    TempDir dir;
    const std::string file = WriteWithConvert(dir, "mapped.ras", Plasma(38, 23, {"-colors", "16"}));
    ASSERT_EQ(ReadWholeFile(file)[15], 8);
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(file, expected));
    ASSERT_EQ(ReadWithKey(file, "SUN", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
}

// ImageMagick writes true colour as its RGB type (3), red first, and 32-bit pixels as alpha,
// red, green, blue; rows at an odd width are padded. The picture is opaque.
TEST(SunRasterFromImageMagick, RgbTypeThirtyTwoBitsAndOddWidths) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int depth;
    };
    const Case cases[] = {
        {"rgb.ras", {}, 24},
        {"odd.ras", {"-crop", "37x23+0+0"}, 24},
        {"oddmapped.ras", {"-crop", "37x23+0+0", "-colors", "16"}, 8},
        {"alpha.ras", {"-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel"}, 32},
    };
    for (const Case& c : cases) {
        const std::string file = WriteWithConvert(dir, c.name, Plasma(38, 23, c.options));
        ASSERT_EQ(ReadWholeFile(file)[15], c.depth) << c.name;
        TQBitmap peer, image;
        ASSERT_TRUE(PeerDecode(file, peer)) << c.name;
        for (int y = 0; y < peer.Height(); ++y)
            for (int x = 0; x < peer.Width(); ++x)
                peer.SetPixel(x, y, peer.GetPixel(x, y) | kOpaqueBlack);
        ASSERT_EQ(ReadWithKey(file, "IM24", image), kReadOk) << c.name;
        EXPECT_EQ(FirstDifference(peer, image), "") << c.name;
    }

    // The standard type's 32-bit order: a spare byte, then blue, green, red.
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(BuildSunRaster(1, 1, 32, 1, 0, {}, {0xEE, 1, 2, 3}), "RAS", image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(3, 2, 1, 255));
}

// Layouts no peer here writes plainly: grey without a map, 4 bits, 1 bit at a width that is
// not a multiple of 8.
TEST(SunRasterFixtures, GreyFourBitAndOneBit) {
    TempDir dir;
    TQBitmap grey;
    ASSERT_TRUE(PeerDecode(
        WriteWithConvert(dir, "grey.png", Plasma(38, 23, {"-colorspace", "gray"})), grey));
    Bytes rows;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 38; ++x) rows.push_back(RedOf(grey.GetPixel(x, y)));
    const std::string file = dir.Write("grey.ras", BuildSunRaster(38, 23, 8, 1, 0, {}, rows));
    TQBitmap peer, image;
    ASSERT_TRUE(PeerDecode(file, peer));
    ASSERT_EQ(ReadWithKey(file, "RS", image), kReadOk);
    EXPECT_EQ(FirstDifference(peer, image), "");
    EXPECT_EQ(FirstDifference(grey, image), "");

    // Depth 4 through a map of three entries (red plane, green plane, blue plane); width 5
    // stores three bytes and a pad byte a row; indices 3 and 15 lie past the map.
    const Bytes map = {10, 20, 30, 11, 21, 31, 12, 22, 32};
    ASSERT_EQ(ReadBytesWithKey(BuildSunRaster(5, 1, 4, 1, 1, map, {0x01, 0x23, 0xFF, 0x00}), "RAS",
                               image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(10, 11, 12, 255));
    EXPECT_EQ(image.GetPixel(1, 0), PackARGB(20, 21, 22, 255));
    EXPECT_EQ(image.GetPixel(2, 0), PackARGB(30, 31, 32, 255));
    EXPECT_EQ(image.GetPixel(3, 0), 0u);
    EXPECT_EQ(image.GetPixel(4, 0), 0u);

    // Depth 1 at width 12: two bytes a row, 0 is white and 1 black.
    ASSERT_EQ(
        ReadBytesWithKey(BuildSunRaster(12, 2, 1, 1, 0, {}, {0xF0, 0xF0, 0x0F, 0x00}), "SR", image),
        kReadOk);
    for (int x = 0; x < 12; ++x) {
        const TPixel top = x < 4 || x >= 8 ? kOpaqueBlack : kOpaqueWhite;
        const TPixel bottom = x < 4 || x >= 8 ? kOpaqueWhite : kOpaqueBlack;
        EXPECT_EQ(image.GetPixel(x, 0), top) << x;
        EXPECT_EQ(image.GetPixel(x, 1), bottom) << x;
    }
}

TEST(SunRasterFailures, ByteEncodedHeaderFaultsAndTruncation) {
    TempDir dir;
    const std::string few = WriteWithConvert(dir, "few.ppm", Plasma(38, 23, {"-colors", "40"}));
    const std::string packed = WriteWithNetpbm(dir, "packed.ras", {"pnmtorast", few});
    ASSERT_EQ(ReadWholeFile(packed)[23], 2) << "byte-encoded";
    TQBitmap image;
    EXPECT_EQ(ReadWithKey(packed, "RAS", image), kReadCannotOpen);

    const Bytes good = BuildSunRaster(2, 2, 24, 1, 0, {}, Bytes(12, 7));
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"magic", [](Bytes& b) { b[3] = 0x96; }},
        {"width 0", [](Bytes& b) { b[7] = 0; }},
        {"height 0", [](Bytes& b) { b[11] = 0; }},
        {"width 2^31", [](Bytes& b) { b[4] = 0x80; }},
        {"40000 x 40000 in a small file",
         [](Bytes& b) { b[6] = b[10] = 0x9C, b[7] = b[11] = 0x40; }},
        {"shorter than a header", [](Bytes& b) { b.resize(3); }},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        EXPECT_EQ(ReadBytesWithKey(bytes, "RAS", image), kReadCannotOpen) << c.name;
    }

    const std::string colour = WriteWithConvert(dir, "colour.ppm", Plasma(38, 23, {"-depth", "8"}));
    const Bytes plain =
        ReadWholeFile(WriteWithNetpbm(dir, "plain.ras", {"pnmtorast", "-standard", colour}));
    for (std::size_t keep : {plain.size() / 2, plain.size() - 5})
        EXPECT_EQ(CheckTruncatedDecode(plain, "RAS", keep), "") << keep;
}

}  // namespace
