// SGI image files with 16 bits per channel, as ImageMagick (plain) and netpbm (plain and
// run-length, whose packets are 16-bit words) write them, must decode through the
// general-formats decoder to the writer's own decode, within 1 where a peer rounds the samples
// that this program truncates to their high byte.
#include "readers/general/sgi_decoder.h"

#include <gtest/gtest.h>

#include "readers/read_image.h"
#include "tests/readers/general/decoder_peers.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SgiDecoderFromImageMagick, SixteenBitChannels) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::uint8_t channels;
    };
    const Case cases[] = {
        {"grey", Plasma(37, 23, {"-colorspace", "gray", "-depth", "16"}), 1},
        {"colour", Plasma(37, 23, {"-depth", "16"}), 3},
        {"colour and alpha", Plasma(37, 23, With(kTranslucent, {"-depth", "16"})), 4},
    };
    for (const Case& c : cases) {
        const std::string file = WriteWithConvert(dir, "picture.sgi", c.arguments);
        const Bytes bytes = ReadWholeFile(file);
        ASSERT_EQ(bytes[3], 2) << c.name;
        ASSERT_EQ(bytes[11], c.channels) << c.name;
        TQBitmap expected, image;
        ASSERT_TRUE(PeerDecode(file, expected)) << c.name;
        ASSERT_EQ(ReadThroughPack(file, image), kReadOk) << c.name;
        EXPECT_EQ(FirstDifference(expected, image, 1), "") << c.name;
    }
}

TEST(SgiDecoderFromNetpbm, SixteenBitPlainAndRunLength) {
    TempDir dir;
    const std::string colour =
        WriteWithConvert(dir, "colour.ppm", Plasma(37, 23, {"-depth", "16"}));
    const std::string grey =
        WriteWithConvert(dir, "grey.pgm", Plasma(37, 23, {"-colorspace", "gray", "-depth", "16"}));
    const std::string flat =
        WriteWithConvert(dir, "flat.ppm", {"-size", "300x9", "xc:orange", "-depth", "16"});
    for (const std::string& source : {colour, grey, flat}) {
        for (const char* storage : {"-rle", "-verbatim"}) {
            const std::string file =
                WriteWithNetpbm(dir, "picture.rgb", {"pnmtosgi", storage, source});
            ASSERT_EQ(ReadWholeFile(file)[3], 2) << source << storage;
            TQBitmap expected, image;
            ASSERT_TRUE(NetpbmDecode("sgitopnm", file, expected)) << source << storage;
            ASSERT_EQ(ReadThroughPack(file, image), kReadOk) << source << storage;
            EXPECT_EQ(FirstDifference(expected, image, 1), "") << source << storage;
        }
    }
}

// The table reader leaves 16-bit files to the fallback, and the dispatch returns the picture.
TEST(SgiDecoderFallback, ReadImageDecodesSixteenBitFiles) {
    TempDir dir;
    const std::string file = WriteWithConvert(
        dir, "deep.bw", Plasma(37, 23, {"-colorspace", "gray", "-depth", "16"}), "sgi:");
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(file, expected));
    ASSERT_EQ(ReadImage(file, "", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image, 1), "");
}

// A 16-bit run-length row built here: packets that overrun the row, a literal packet cut by
// the end of the file, and the high byte of each sample.
TEST(SgiDecoderFixtures, SixteenBitPacketsStopAtTheirBuffers) {
    const std::uint32_t table = 16;  // two row starts, two row lengths
    Bytes file(512 + table, 0);
    file[0] = 0x01, file[1] = 0xDA, file[2] = 1, file[3] = 2, file[5] = 1;
    file[7] = 4, file[9] = 2, file[11] = 1;  // 4 x 2, one channel
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int k = 0; k < 4; ++k) file[at + std::size_t(k)] = std::uint8_t(value >> (24 - 8 * k));
    };
    put32(512, 512 + table);      // bottom row
    put32(516, 512 + table + 6);  // top row
    put32(520, 6), put32(524, 100);
    // Bottom row: a run of 9 (more than the row) of 0xABCD. Top row: 3 literal words, the
    // file ends after two.
    file.insert(file.end(), {0x00, 0x09, 0xAB, 0xCD, 0x00, 0x00});
    file.insert(file.end(), {0x00, 0x83, 0x10, 0x01, 0x20, 0x02});
    TQBitmap image;
    ASSERT_EQ(ReadBytesThroughPack(file, ".rgba", image), kReadOk);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixel(x, 1), PackARGB(0xAB, 0xAB, 0xAB, 255));
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(0x10, 0x10, 0x10, 255));
    EXPECT_EQ(image.GetPixel(1, 0), PackARGB(0x20, 0x20, 0x20, 255));
    EXPECT_EQ(image.GetPixel(2, 0), kOpaqueBlack);
}

TEST(SgiDecoderFailures, DamagedFilesNeverCrash) {
    TempDir dir;
    const std::string source =
        WriteWithConvert(dir, "colour.ppm", Plasma(37, 23, {"-depth", "16"}));
    for (const char* storage : {"-rle", "-verbatim"}) {
        const Bytes bytes =
            ReadWholeFile(WriteWithNetpbm(dir, "picture.sgi", {"pnmtosgi", storage, source}));
        EXPECT_GT(DecodeDamagedCopies(bytes, ".sgi", 20, 16), 15) << storage;
        // Run-length offsets anywhere in the file.
        Bytes changed = bytes;
        for (std::size_t at = 512; at < 512 + 23 * 3 * 8; at += 3) changed[at] = 0x7F;
        TQBitmap image;
        EXPECT_EQ(ReadBytesThroughPack(changed, ".sgi", image), kReadOk) << storage;
    }
}

}  // namespace
