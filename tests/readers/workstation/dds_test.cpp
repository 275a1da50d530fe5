// DirectDraw surfaces: ImageMagick's DXT1 and DXT5 files at sizes that are not multiples of 4
// decode as ImageMagick decodes them (edge columns and rows included); blocks built here show
// the three-colour mode of DXT1, DXT3's alpha nibbles and DXT5's two alpha ramps; other
// packings are 3.
#include "readers/workstation/dds.h"

#include <gtest/gtest.h>

#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

TEST(DdsFromImageMagick, OddSizesDecodeAsImageMagick) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* compression;
        std::vector<std::string> options;
        const char* code;
    };
    const Case cases[] = {
        {"dxt1", "dds:compression=dxt1", {}, "DXT1"},
        {"dxt5", "dds:compression=dxt5", kTranslucent, "DXT5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteWithConvert(
            dir, "picture.dds",
            Plasma(13, 7, With(c.options, {"-define", c.compression, "-define", "dds:mipmaps=0"})));
        const Bytes bytes = ReadWholeFile(file);
        ASSERT_EQ(std::string(bytes.begin() + 84, bytes.begin() + 88), c.code);
        TQBitmap expected, image;
        ASSERT_TRUE(PeerDecode(file, expected));
        ASSERT_EQ(ReadWithKey(file, "DDS", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

// The 128-byte start of a file: "DDS ", the header size, flags, height, width, then the pixel
// format with its four-character code at 84.
Bytes DdsFile(int width, int height, const char* code, const Bytes& blocks) {
    Bytes file = Text("DDS ") + DWord(124) + DWord(0x1007) + DWord(std::uint32_t(height)) +
                 DWord(std::uint32_t(width)) + Bytes(56, 0) + DWord(32) + DWord(4) + Text(code) +
                 Bytes(40, 0);
    return file + blocks;
}

// Colour indices of the first row 0, 1, 2, 3 and of the second 3, 2, 1, 0.
const Bytes kIndices = {0xE4, 0x1B, 0x00, 0x00};

TEST(DdsBuilt, ColourModesOfDxt1) {
    TQBitmap image;
    // First colour above the second: four opaque colours.
    ASSERT_EQ(ReadBytesWithKey(DdsFile(4, 2, "DXT1", Word(0xF800) + Word(0x001F) + kIndices), "DDS",
                               image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(0, 0, 255));
    EXPECT_EQ(image.GetPixel(2, 0), Rgb(170, 0, 85));
    EXPECT_EQ(image.GetPixel(3, 0), Rgb(85, 0, 170));
    EXPECT_EQ(image.GetPixel(0, 1), Rgb(85, 0, 170));
    // Not above: three colours and transparent black.
    ASSERT_EQ(ReadBytesWithKey(DdsFile(4, 1, "DXT1", Word(0x001F) + Word(0xF800) + kIndices), "DDS",
                               image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(255, 0, 0));
    EXPECT_EQ(image.GetPixel(2, 0), Rgb(127, 0, 127));
    EXPECT_EQ(image.GetPixel(3, 0), 0u);
    // Mixtures drop their fraction: (2 x 140 + 16) / 3 = 98.7 gives 98.
    ASSERT_EQ(ReadBytesWithKey(DdsFile(4, 1, "DXT1", Word(0x8A4B) + Word(0x1234) + kIndices), "DDS",
                               image),
              kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(140, 73, 90));
    EXPECT_EQ(image.GetPixel(2, 0), Rgb(98, 71, 115));
    EXPECT_EQ(image.GetPixel(3, 0), Rgb(57, 70, 140));
}

TEST(DdsBuilt, AlphaOfDxt3AndDxt5) {
    const Bytes colour = Word(0xFFFF) + Word(0x0000) + Bytes(4, 0);
    TQBitmap image;
    // DXT3: nibbles low first, times 17.
    ASSERT_EQ(ReadBytesWithKey(DdsFile(4, 1, "DXT3", Bytes{0x21, 0xF0} + Bytes(6, 0) + colour),
                               "DDS", image),
              kReadOk);
    EXPECT_EQ(AlphaOf(image.GetPixel(0, 0)), 17);
    EXPECT_EQ(AlphaOf(image.GetPixel(1, 0)), 34);
    EXPECT_EQ(AlphaOf(image.GetPixel(2, 0)), 0);
    EXPECT_EQ(AlphaOf(image.GetPixel(3, 0)), 255);
    EXPECT_EQ(image.GetPixel(3, 0) & 0xFFFFFF, 0xFFFFFFu);
    // DXT5: 3-bit indices 0..7 along the first two rows.
    std::uint64_t indices = 0;
    for (int i = 0; i < 8; ++i) indices |= std::uint64_t(i) << (3 * i);
    Bytes packed;
    for (int i = 0; i < 6; ++i) packed.push_back(std::uint8_t(indices >> (8 * i)));
    const struct {
        std::uint8_t a0, a1;
        std::uint8_t levels[8];
    } ramps[] = {
        {200, 10, {200, 10, 172, 145, 118, 91, 64, 37}},  // six mixtures, fractions dropped
        {10, 200, {10, 200, 48, 86, 124, 162, 0, 255}},   // four mixtures, 0 and 255
    };
    for (const auto& ramp : ramps) {
        ASSERT_EQ(ReadBytesWithKey(DdsFile(4, 2, "DXT5", Bytes{ramp.a0, ramp.a1} + packed + colour),
                                   "DDS", image),
                  kReadOk);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(AlphaOf(image.GetPixel(i % 4, i / 4)), ramp.levels[i]) << int(ramp.a0) << i;
    }
}

TEST(DdsFailures, PackingsSignatureAndShortFiles) {
    const Bytes block = Word(0xF800) + Word(0x001F) + kIndices;
    Bytes uncompressed = DdsFile(1, 1, "\0\0\0\0", Bytes(4, 0));
    uncompressed[80] = 0x40;  // RGB, no four-character code
    struct Case {
        const char* name;
        Bytes file;
        ReadResult result;
    };
    const Case cases[] = {
        {"signature", Text("DDS!") + Bytes(132, 0), kReadCannotOpen},
        {"DXT2", DdsFile(4, 4, "DXT2", block + block), kReadUnsupportedSubformat},
        {"ATI2", DdsFile(4, 4, "ATI2", block + block), kReadUnsupportedSubformat},
        {"uncompressed", uncompressed, kReadUnsupportedSubformat},
        {"width 0", DdsFile(0, 4, "DXT1", block), kReadCannotOpen},
        {"hostile size", DdsFile(60000, 60000, "DXT1", block), kReadCannotOpen},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, "DDS", image), c.result) << c.name;
    }
    // A file that ends inside the second row of blocks keeps the blocks it holds.
    const Bytes whole = DdsFile(8, 8, "DXT1", RandomBytes(32, 4));
    EXPECT_EQ(CheckTruncatedDecode(whole, "DDS", whole.size() - 12), "");
}

}  // namespace
