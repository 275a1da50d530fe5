// Truevision Targa (keys TGA, ..., VST, and OZT): every image type ImageMagick and netpbm write
// must decode to the pixels the writer's own decoder sees, in either row order, and also after
// the file is given an image ID or a footer. Fixtures cover the 15- and 16-bit and
// 1-bit layouts no peer writes, where the reader's alpha rule differs from ImageMagick's.
#include "readers/pc/targa.h"

#include <gtest/gtest.h>

#include <functional>

#include "readers/extension_table.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeaderSize = 18;

// The same picture with an image ID of `length` bytes after the header.
Bytes WithImageId(const Bytes& targa, std::uint8_t length) {
    Bytes bytes(targa.begin(), targa.begin() + kHeaderSize);
    bytes[0] = length;
    for (std::uint8_t i = 0; i < length; ++i) bytes.push_back(std::uint8_t('A' + i % 26));
    bytes.insert(bytes.end(), targa.begin() + std::ptrdiff_t(kHeaderSize + targa[0]), targa.end());
    return bytes;
}

// The same picture with an extension area and a version-2 footer after it.
Bytes WithFooter(const Bytes& targa, bool namesExtension) {
    Bytes bytes = targa;
    const std::uint32_t extension = namesExtension ? std::uint32_t(bytes.size()) : 0;
    Bytes area(495, 0);
    area[0] = 0xEF, area[1] = 0x01;  // the area's own size, 495
    bytes.insert(bytes.end(), area.begin(), area.end());
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(extension >> (8 * i)));
    bytes.insert(bytes.end(), 4, 0);
    const std::string signature = "TRUEVISION-XFILE.";
    bytes.insert(bytes.end(), signature.begin(), signature.end());
    bytes.push_back(0);
    return bytes;
}

struct ConvertCase {
    const char* name;
    std::vector<std::string> arguments;
    std::uint8_t imageType;
};

class TargaFromImageMagick : public testing::TestWithParam<ConvertCase> {};

// ImageMagick keeps a Targa file's origin as an orientation tag rather than in the row order,
// so its decode is asked to apply it.
TQBitmap PeerOriented(const std::string& file) {
    TQBitmap expected;
    EXPECT_TRUE(PeerDecode(file, expected, {"-auto-orient"})) << file;
    return expected;
}

TEST_P(TargaFromImageMagick, DecodesLikeImageMagickWhateverTheWrapping) {
    const ConvertCase& c = GetParam();
    TempDir dir;
    const std::string file = WriteWithConvert(dir, "picture.tga", c.arguments);
    const Bytes bytes = ReadWholeFile(file);
    ASSERT_EQ(bytes[2], c.imageType);
    ASSERT_EQ(bytes[17] & 0x20, 0) << "bottom-left origin";
    const TQBitmap expected = PeerOriented(file);
    TQBitmap image;
    ASSERT_EQ(ReadWithKey(file, "TGA", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");

    // The same picture with a top-left origin is not flipped.
    std::vector<std::string> topLeft = c.arguments;
    topLeft.insert(topLeft.end(), {"-orient", "topleft"});
    const std::string topDown = WriteWithConvert(dir, "top_down.tga", topLeft);
    ASSERT_EQ(ReadWholeFile(topDown)[17] & 0x20, 0x20) << "top-left origin";
    ASSERT_EQ(ReadWithKey(topDown, "TGA", image), kReadOk);
    EXPECT_EQ(FirstDifference(PeerOriented(topDown), image), "") << "top origin";

    ASSERT_EQ(ReadBytesWithKey(WithImageId(bytes, 20), "TGA", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "") << "20-byte image ID";

    for (bool namesExtension : {true, false}) {
        ASSERT_EQ(ReadBytesWithKey(WithFooter(bytes, namesExtension), "TGA", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "") << "footer " << namesExtension;
    }

    Bytes ozt = {'O', 'Z', 'T', 0};
    ozt.insert(ozt.end(), bytes.begin(), bytes.end());
    ASSERT_EQ(ReadBytesWithKey(ozt, "OZT", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "") << "OZT";
}

INSTANTIATE_TEST_SUITE_P(
    ImageTypes, TargaFromImageMagick,
    testing::Values(ConvertCase{"ColourMapped", Plasma(37, 23, {"-colors", "200"}), 1},
                    ConvertCase{"TrueColour24", Plasma(37, 23), 2},
                    ConvertCase{"TrueColour32", Plasma(37, 23, kTranslucent), 2},
                    ConvertCase{"Grey", Plasma(37, 23, {"-colorspace", "gray"}), 3},
                    ConvertCase{"ColourMappedPacked",
                                Plasma(37, 23, {"-colors", "200", "-compress", "RLE"}), 9},
                    ConvertCase{"ColourMappedPackedFlat",
                                Plasma(300, 5, {"-colors", "3", "-compress", "RLE"}), 9},
                    ConvertCase{"TrueColour24Packed", Plasma(37, 23, {"-compress", "RLE"}), 10},
                    ConvertCase{"TrueColour24PackedFlat",
                                {"-size", "300x7", "gradient:red-blue", "-compress", "RLE"},
                                10},
                    ConvertCase{"TrueColour32Packed",
                                With(Plasma(37, 23, kTranslucent), {"-compress", "RLE"}), 10},
                    ConvertCase{"GreyPacked",
                                Plasma(37, 23, {"-colorspace", "gray", "-compress", "RLE"}), 11}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// netpbm writes an image ID of its own, and packs by default.
TEST(TargaFromNetpbm, DecodesLikeTgatoppm) {
    TempDir dir;
    const std::string colour = WriteWithConvert(dir, "colour.ppm", Plasma(37, 23, {"-depth", "8"}));
    const std::string few = WriteWithConvert(dir, "few.ppm", Plasma(37, 23, {"-colors", "40"}));
    struct Case {
        const char* name;
        std::vector<std::string> command;
        std::uint8_t imageType;
    };
    const Case cases[] = {
        {"mapped.tga", {"ppmtotga", "-cmap", "-norle", few}, 1},
        {"rgb.tga", {"ppmtotga", "-rgb", "-norle", colour}, 2},
        {"mono.tga", {"ppmtotga", "-mono", "-norle", colour}, 3},
        {"mapped_rle.tga", {"ppmtotga", "-cmap", few}, 9},
        {"rgb_rle.tga", {"ppmtotga", "-rgb", colour}, 10},
        {"mono_rle.tga", {"ppmtotga", "-mono", colour}, 11},
    };
    for (const Case& c : cases) {
        const std::string file = WriteWithNetpbm(dir, c.name, c.command);
        ASSERT_EQ(ReadWholeFile(file)[2], c.imageType) << c.name;
        TQBitmap expected, image;
        ASSERT_TRUE(NetpbmDecode("tgatoppm", file, expected)) << c.name;
        ASSERT_EQ(ReadWithKey(file, "TGA", image), kReadOk) << c.name;
        EXPECT_EQ(FirstDifference(expected, image), "") << c.name;
    }
}

// ---- Layouts built here ------------------------------------------------------------------

struct TargaParts {
    std::uint8_t imageType = 2, depth = 24, descriptor = 0;
    std::uint8_t mapType = 0, mapEntryBits = 0;
    std::uint16_t width = 0, height = 0, mapLength = 0;
    Bytes map, pixels;
};

Bytes BuildTarga(const TargaParts& parts) {
    Bytes bytes(kHeaderSize, 0);
    bytes[1] = parts.mapType;
    bytes[2] = parts.imageType;
    bytes[5] = std::uint8_t(parts.mapLength), bytes[6] = std::uint8_t(parts.mapLength >> 8);
    bytes[7] = parts.mapEntryBits;
    bytes[12] = std::uint8_t(parts.width), bytes[13] = std::uint8_t(parts.width >> 8);
    bytes[14] = std::uint8_t(parts.height), bytes[15] = std::uint8_t(parts.height >> 8);
    bytes[16] = parts.depth;
    bytes[17] = parts.descriptor;
    bytes.insert(bytes.end(), parts.map.begin(), parts.map.end());
    bytes.insert(bytes.end(), parts.pixels.begin(), parts.pixels.end());
    return bytes;
}

// 15- and 16-bit pixels from ImageMagick's plasma, each with bit 15 set or clear in a pattern.
// Colours are widened by a shift of three where ImageMagick scales them to 255, so the 5-bit
// values are compared. Alpha follows bit 15 in both depths, also where the descriptor declares
// no alpha bits and ImageMagick shows every pixel opaque.
TEST(TargaFixtures, SixteenBitPixelsTakeAlphaFromTheTopBit) {
    TempDir dir;
    TQBitmap source;
    ASSERT_TRUE(PeerDecode(WriteWithConvert(dir, "source.png", Plasma(37, 23)), source));
    for (std::uint8_t depth : {15, 16}) {
        for (std::uint8_t alphaBits : {1, 0}) {
            TargaParts parts;
            parts.depth = depth;
            parts.descriptor = std::uint8_t(0x20 | alphaBits);
            parts.width = 37, parts.height = 23;
            for (int y = 0; y < 23; ++y) {
                for (int x = 0; x < 37; ++x) {
                    const TPixel p = source.GetPixel(x, y);
                    const int word = (RedOf(p) >> 3) << 10 | (GreenOf(p) >> 3) << 5 |
                                     BlueOf(p) >> 3 | ((x + y) % 3 ? 0x8000 : 0);
                    parts.pixels.push_back(std::uint8_t(word));
                    parts.pixels.push_back(std::uint8_t(word >> 8));
                }
            }
            const std::string file = dir.Write("sixteen.tga", BuildTarga(parts));
            TQBitmap peer, image;
            ASSERT_TRUE(PeerDecode(file, peer, {"-alpha", "on"}));
            ASSERT_EQ(ReadWithKey(file, "TGA", image), kReadOk);
            for (int y = 0; y < 23; ++y) {
                for (int x = 0; x < 37; ++x) {
                    const TPixel ours = image.GetPixel(x, y), theirs = peer.GetPixel(x, y);
                    const auto fiveBits = [](std::uint8_t v) { return (v * 31 + 127) / 255; };
                    ASSERT_EQ(RedOf(ours), fiveBits(RedOf(theirs)) << 3) << x << "," << y;
                    ASSERT_EQ(GreenOf(ours), fiveBits(GreenOf(theirs)) << 3) << x << "," << y;
                    ASSERT_EQ(BlueOf(ours), fiveBits(BlueOf(theirs)) << 3) << x << "," << y;
                    ASSERT_EQ(AlphaOf(ours), (x + y) % 3 ? 255 : 0) << x << "," << y;
                    if (alphaBits) {
                        ASSERT_EQ(AlphaOf(ours), AlphaOf(theirs)) << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(TargaFixtures, ColourMapEdges) {
    TQBitmap image;
    // A four-entry map: index 7 lies outside it and gives transparent black.
    TargaParts mapped;
    mapped.imageType = 1, mapped.mapType = 1, mapped.depth = 8, mapped.mapEntryBits = 24;
    mapped.width = 3, mapped.height = 1, mapped.mapLength = 4;
    mapped.map = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    mapped.pixels = {3, 7, 0};
    ASSERT_EQ(ReadBytesWithKey(BuildTarga(mapped), "TGA", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(12, 11, 10, 255));
    EXPECT_EQ(image.GetPixel(1, 0), 0u);
    EXPECT_EQ(image.GetPixel(2, 0), PackARGB(3, 2, 1, 255));

    // 16-bit map entries take two bytes each, opaque whatever bit 15 says.
    mapped.mapEntryBits = 16, mapped.mapLength = 2;
    mapped.map = {0x1F, 0x00, 0x00, 0x7C};  // blue, red
    mapped.pixels = {1, 0, 1};
    ASSERT_EQ(ReadBytesWithKey(BuildTarga(mapped), "TGA", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(248, 0, 0, 255));
    EXPECT_EQ(image.GetPixel(1, 0), PackARGB(0, 0, 248, 255));

    // 32-bit entries carry alpha.
    mapped.mapEntryBits = 32, mapped.mapLength = 1;
    mapped.map = {10, 20, 30, 40};
    mapped.pixels = {0, 0, 0};
    ASSERT_EQ(ReadBytesWithKey(BuildTarga(mapped), "TGA", image), kReadOk);
    EXPECT_EQ(image.GetPixel(2, 0), PackARGB(30, 20, 10, 40));

    // A true-colour picture may carry a map: it is skipped.
    TargaParts rgb;
    rgb.mapType = 1, rgb.mapEntryBits = 24, rgb.mapLength = 2;
    rgb.width = 1, rgb.height = 1;
    rgb.map = {9, 9, 9, 9, 9, 9};
    rgb.pixels = {1, 2, 3};
    ASSERT_EQ(ReadBytesWithKey(BuildTarga(rgb), "TGA", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(3, 2, 1, 255));

    // One byte per pixel in a true-colour picture indexes a map it does not have.
    rgb.depth = 8;
    ASSERT_EQ(ReadBytesWithKey(BuildTarga(rgb), "TGA", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
}

// One bit per pixel, grey: black and white, rows of whole bytes; bits past the width fall away.
TEST(TargaFixtures, OneBitGreyRowsOfWholeBytes) {
    TargaParts parts;
    parts.imageType = 3, parts.depth = 1, parts.width = 10, parts.height = 2;
    parts.pixels = {0b10110000, 0b01111111,   // bottom row
                    0b00000000, 0b10000000};  // top row
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(BuildTarga(parts), "TGA", image), kReadOk);
    const int bottom[10] = {1, 0, 1, 1, 0, 0, 0, 0, 0, 1};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(image.GetPixel(x, 1), bottom[x] ? kOpaqueWhite : kOpaqueBlack) << x;
        EXPECT_EQ(image.GetPixel(x, 0), x == 8 ? kOpaqueWhite : kOpaqueBlack) << x;
    }
    // The same rows packed: a run of two zero bytes, then two bytes as they are.
    parts.imageType = 11;
    parts.pixels = {0x81, 0x00, 0x01, 0x00, 0x80};
    parts.descriptor = 0x20;
    ASSERT_EQ(ReadBytesWithKey(BuildTarga(parts), "TGA", image), kReadOk);
    EXPECT_EQ(image.GetPixel(8, 0), kOpaqueBlack);
    EXPECT_EQ(image.GetPixel(8, 1), kOpaqueWhite);
}

TEST(TargaFailures, TypesDamageAndTruncation) {
    TQBitmap image;
    TargaParts parts;
    parts.width = 4, parts.height = 2;
    parts.pixels = Bytes(24, 0x40);
    for (std::uint8_t type : {4, 8, 12, 32, 33}) {
        parts.imageType = type;
        EXPECT_EQ(ReadBytesWithKey(BuildTarga(parts), "TGA", image), kReadCannotOpen) << int(type);
    }
    // Type 0 holds no image: the raster is sized and left transparent.
    parts.imageType = 0;
    ASSERT_EQ(ReadBytesWithKey(BuildTarga(parts), "TGA", image), kReadOk);
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.GetPixel(3, 1), 0u);

    parts.imageType = 2, parts.width = 0;
    EXPECT_EQ(ReadBytesWithKey(BuildTarga(parts), "TGA", image), kReadCannotOpen);
    parts.width = 65535, parts.height = 65535;
    EXPECT_EQ(ReadBytesWithKey(BuildTarga(parts), "TGA", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes(17, 0), "TGA", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes(20, 0), "OZT", image), kReadCannotOpen);

    TempDir dir;
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"-compress", "RLE"},
          std::vector<std::string>{"-colors", "200", "-compress", "RLE"}}) {
        const Bytes bytes =
            ReadWholeFile(WriteWithConvert(dir, "whole.tga", Plasma(37, 23, options)));
        for (std::size_t keep : {bytes.size() / 2, bytes.size() - 4})
            EXPECT_EQ(CheckTruncatedDecode(bytes, "TGA", keep), "") << keep;
    }
}

TEST(TargaKeys, VstReachesTheTargaReader) {
    EXPECT_EQ(FindReader("VST"), ReadTga);
    EXPECT_EQ(FindReader("OZT"), ReadOzt);
}

}  // namespace
