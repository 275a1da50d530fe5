// ZSoft PCX pictures of every depth and plane count, as netpbm and ImageMagick write them,
// must decode through the general-formats decoder to the pixels the writer's own reader sees.
#include "readers/general/pcx_decoder.h"

#include <gtest/gtest.h>

#include "readers/read_image.h"
#include "tests/readers/general/decoder_peers.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// netpbm writes 1 to 4 planes of 1 bit, packed pixels of 1, 2 and 4 bits, 8 and 24 bits.
TEST(PcxDecoderFromNetpbm, EveryDepthDecodesLikePcxtoppm) {
    TempDir dir;
    struct Case {
        const char* name;
        int colours;
        std::vector<std::string> options;
        int bitsPerPlane, planes;
    };
    const Case cases[] = {
        {"two colours", 2, {}, 1, 1},
        {"four colours in planes", 4, {}, 1, 2},
        {"eight colours in planes", 8, {}, 1, 3},
        {"sixteen colours in planes", 14, {}, 1, 4},
        {"four colours packed", 4, {"-packed"}, 2, 1},
        {"sixteen colours packed", 14, {"-packed"}, 4, 1},
        {"256 colours", 200, {"-8bit"}, 8, 1},
        {"true colour", 0, {"-24bit"}, 8, 3},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> reduce =
            c.colours > 0 ? std::vector<std::string>{"-colors", std::to_string(c.colours)}
                          : std::vector<std::string>{};
        const std::string source =
            WriteWithConvert(dir, "source.ppm", Plasma(37, 23, With(reduce, {"-depth", "8"})));
        std::vector<std::string> command = {"ppmtopcx"};
        command.insert(command.end(), c.options.begin(), c.options.end());
        command.push_back(source);
        const std::string file = WriteWithNetpbm(dir, "picture.pcc", command);
        const Bytes bytes = ReadWholeFile(file);
        ASSERT_EQ(bytes[3], c.bitsPerPlane) << c.name;
        ASSERT_EQ(bytes[65], c.planes) << c.name;
        TQBitmap expected, image;
        ASSERT_TRUE(NetpbmDecode("pcxtoppm", file, expected)) << c.name;
        ASSERT_EQ(ReadThroughPack(file, image), kReadOk) << c.name;
        EXPECT_EQ(FirstDifference(expected, image), "") << c.name;
    }
}

// ImageMagick writes translucent pictures as four planes of 8 bits, and odd widths with an odd
// bytes-per-line field.
TEST(PcxDecoderFromImageMagick, AlphaPlaneAndOddWidths) {
    TempDir dir;
    for (const std::vector<std::string>& arguments :
         {Plasma(37, 23, With(kTranslucent, {"-depth", "8"})),
          Plasma(37, 23, {"-depth", "8", "-colors", "200"}), Plasma(37, 23, {"-depth", "8"})}) {
        const std::string file = WriteWithConvert(dir, "picture.pcx", arguments);
        TQBitmap expected, image;
        ASSERT_TRUE(PeerDecode(file, expected));
        ASSERT_EQ(ReadThroughPack(file, image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

// The dispatch: the table reader leaves 4-bit pictures to the fallback, which decodes them.
TEST(PcxDecoderFallback, FourBitPicturesReachTheDecoder) {
    TempDir dir;
    const std::string source =
        WriteWithConvert(dir, "source.ppm", Plasma(37, 23, {"-colors", "12", "-depth", "8"}));
    const std::string file = WriteWithNetpbm(dir, "sixteen.pcx", {"ppmtopcx", source});
    TQBitmap expected, image;
    ASSERT_TRUE(NetpbmDecode("pcxtoppm", file, expected));
    ASSERT_EQ(ReadImage(file, "", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
}

// A one-bit picture whose header map holds one colour twice (empty, as many old files leave
// it) is black and white; one with two colours shows them.
TEST(PcxDecoderFixtures, OneBitHeaderMap) {
    Bytes file(128, 0);
    file[0] = 10, file[1] = 5, file[3] = 1, file[8] = 7, file[65] = 1, file[66] = 2;
    file.push_back(0xF0);
    file.push_back(0x00);
    TQBitmap image;
    ASSERT_EQ(ReadBytesThroughPack(file, ".pcx", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), kOpaqueWhite);
    EXPECT_EQ(image.GetPixel(7, 0), kOpaqueBlack);
    file[16] = 0xFF, file[19 + 2] = 0xFF;  // red, blue
    ASSERT_EQ(ReadBytesThroughPack(file, ".pcx", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(0, 0, 255, 255));
    EXPECT_EQ(image.GetPixel(7, 0), PackARGB(255, 0, 0, 255));
}

TEST(PcxDecoderFailures, UnknownLayoutsAndDamage) {
    Bytes file(128, 0);
    file[0] = 10, file[1] = 5, file[8] = 3, file[66] = 4;
    file.insert(file.end(), 64, 0x55);
    struct Case {
        int bitsPerPlane, planes;
    };
    for (const Case c : {Case{8, 2}, Case{3, 1}, Case{1, 5}, Case{4, 3}, Case{16, 1}, Case{8, 0}}) {
        file[3] = std::uint8_t(c.bitsPerPlane), file[65] = std::uint8_t(c.planes);
        TQBitmap image;
        EXPECT_EQ(ReadBytesThroughPack(file, ".pcc", image), kReadUnsupportedFormat)
            << c.bitsPerPlane << " bits x " << c.planes;
    }
    TempDir dir;
    const std::string source =
        WriteWithConvert(dir, "source.ppm", Plasma(37, 23, {"-colors", "12", "-depth", "8"}));
    for (const char* option : {"-planes=4", "-packed"}) {
        const Bytes bytes =
            ReadWholeFile(WriteWithNetpbm(dir, "sixteen.pcx", {"ppmtopcx", option, source}));
        EXPECT_GT(DecodeDamagedCopies(bytes, ".pcx", 20, 128), 15) << option;
    }
}

}  // namespace
