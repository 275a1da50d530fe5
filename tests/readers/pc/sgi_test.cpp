// SGI image files with 8 bits per channel: grey, colour and colour with alpha, plain and
// run-length, as ImageMagick and netpbm write them, must decode to the pixels the writer's own
// decoder sees; 16-bit files are left to the general-formats decoders.
#include "readers/pc/sgi.h"

#include <gtest/gtest.h>

#include <functional>

#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each case pairs convert arguments with the storage byte (header byte 2: 0 plain, 1 run-length)
// and channel count (header byte 11, the low byte of the channel field) that the written file must
// show.
struct ConvertCase {
    const char* name;
    std::vector<std::string> arguments;
    std::uint8_t storage, channels;
};

class SgiFromImageMagick : public testing::TestWithParam<ConvertCase> {};

TEST_P(SgiFromImageMagick, DecodesLikeImageMagick) {
    const ConvertCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> arguments = c.arguments;
    // Appended after the case's own arguments, so every case is written with one byte per channel;
    // 16-bit files are tested separately below.
    arguments.insert(arguments.end(), {"-depth", "8"});
    const std::string file = WriteWithConvert(dir, "picture.sgi", arguments);
    const Bytes bytes = ReadWholeFile(file);
    // The header is checked before decoding, so a file convert wrote in another layout stops the
    // case here instead of passing as a test of the wrong layout.
    ASSERT_EQ(bytes[2], c.storage);
    ASSERT_EQ(bytes[11], c.channels);
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(file, expected));
    ASSERT_EQ(ReadWithKey(file, "SGI", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
}

// Cases without these arguments are expected to come out run-length, as their storage value of 1
// shows.
const std::vector<std::string> kPlain = {"-compress", "none"};

INSTANTIATE_TEST_SUITE_P(
    Channels, SgiFromImageMagick,
    testing::Values(ConvertCase{"GreyPacked", Plasma(37, 23, {"-colorspace", "gray"}), 1, 1},
                    ConvertCase{"ColourPacked", Plasma(37, 23), 1, 3},
                    ConvertCase{"AlphaPacked", Plasma(37, 23, kTranslucent), 1, 4},
                    ConvertCase{"FlatColourPacked", {"-size", "300x9", "xc:orange"}, 1, 3},
                    ConvertCase{"GreyPlain", Plasma(37, 23, With({"-colorspace", "gray"}, kPlain)),
                                0, 1},
                    ConvertCase{"ColourPlain", Plasma(37, 23, kPlain), 0, 3},
                    ConvertCase{"AlphaPlain", Plasma(37, 23, With(kTranslucent, kPlain)), 0, 4}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// Both sources are written both run-length and verbatim, four files in all; every message carries
// the source and storage so a failure names its combination.
TEST(SgiFromNetpbm, DecodesLikeSgitopnm) {
    TempDir dir;
    const std::string colour = WriteWithConvert(dir, "colour.ppm", Plasma(37, 23, {"-depth", "8"}));
    const std::string grey =
        WriteWithConvert(dir, "grey.pgm", Plasma(37, 23, {"-colorspace", "gray", "-depth", "8"}));
    for (const std::string& source : {colour, grey}) {
        for (const char* storage : {"-rle", "-verbatim"}) {
            const std::string file =
                WriteWithNetpbm(dir, "picture.rgb", {"pnmtosgi", storage, source});
            TQBitmap expected, image;
            ASSERT_TRUE(NetpbmDecode("sgitopnm", file, expected)) << source << storage;
            ASSERT_EQ(ReadWithKey(file, "RGB", image), kReadOk) << source << storage;
            EXPECT_EQ(FirstDifference(expected, image), "") << source << storage;
        }
    }
}

// Byte 3 holds the bytes per channel: the SGI key refuses 2 with kReadUnsupportedFormat, while
// ReadImage with an empty key still returns kReadOk.
TEST(SgiFallback, SixteenBitFilesGive1) {
    TempDir dir;
    const std::string file = WriteWithConvert(dir, "deep.sgi", Plasma(37, 23, {"-depth", "16"}));
    ASSERT_EQ(ReadWholeFile(file)[3], 2);
    TQBitmap image;
    EXPECT_EQ(ReadWithKey(file, "SGI", image), kReadUnsupportedFormat);
    EXPECT_EQ(ReadImage(file, "", image), kReadOk) << "the fallback decodes them";
}

// ---- Files built here ----------------------------------------------------------------------

Bytes SgiHeader(std::uint8_t storage, std::uint16_t width, std::uint16_t height,
                std::uint16_t channels) {
    // A zero-filled 512-byte header with magic 0x01DA in bytes 0 and 1, one byte per channel,
    // dimension 2 for one channel and 3 otherwise, and width, height and channels big-endian at
    // bytes 6, 8 and 10.
    Bytes bytes(512, 0);
    bytes[0] = 0x01, bytes[1] = 0xDA, bytes[2] = storage, bytes[3] = 1;
    bytes[5] = channels == 1 ? 2 : 3;
    bytes[6] = std::uint8_t(width >> 8), bytes[7] = std::uint8_t(width);
    bytes[8] = std::uint8_t(height >> 8), bytes[9] = std::uint8_t(height);
    bytes[10] = std::uint8_t(channels >> 8), bytes[11] = std::uint8_t(channels);
    return bytes;
}

// Most significant byte first, the order of the offset and length tables that follow a run-length
// header.
void PutBig32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(value >> shift));
}

// Two channels are grey and alpha.
TEST(SgiFixtures, TwoChannelsAreGreyAndAlpha) {
    // Plain storage keeps channels as whole planes: the grey plane {10, 20}, then the alpha plane
    // {200, 100}, so pixel 0 is grey 10 with alpha 200.
    Bytes file = SgiHeader(0, 2, 1, 2);
    file.insert(file.end(), {10, 20, 200, 100});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "BW", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(10, 10, 10, 200));
    EXPECT_EQ(image.GetPixel(1, 0), PackARGB(20, 20, 20, 100));
}

// Run-length rows may share their packed data, and a row whose data is missing or points
// outside the file stays 0.
TEST(SgiFixtures, PackedRowsSharedMissingAndOutside) {
    Bytes file = SgiHeader(1, 4, 4, 1);
    // Two tables of height × channels = 4 entries of 4 bytes follow the header, so row data starts
    // at 512 + 2 × 4 × 4 = 544.
    const std::uint32_t data = 512 + 2 * 4 * 4;
    for (std::uint32_t start : {data, data, 0xFFFFFF00u, data}) PutBig32(file, start);
    // Row 0's length of 4 covers only 0x83, 50, 60 and 70, so the run of 90 lies past it and pixel
    // 3 stays 0; row 3 shares row 0's start but has length 0.
    for (std::uint32_t length : {4u, 4u, 4u, 0u}) PutBig32(file, length);
    file.insert(file.end(), {0x83, 50, 60, 70, 0x01, 90, 0});  // 3 literal, a run of 1, end
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "IRIS", image), kReadOk);
    for (int y : {3, 2}) {  // rows 0 and 1, stored bottom first
        EXPECT_EQ(image.GetPixel(0, y), PackARGB(50, 50, 50, 255)) << y;
        EXPECT_EQ(image.GetPixel(2, y), PackARGB(70, 70, 70, 255)) << y;
        EXPECT_EQ(image.GetPixel(3, y), kOpaqueBlack) << "cut at the row's length " << y;
    }
    // Row 2 points outside the file and row 3 has no data, so both image rows stay opaque black.
    for (int y : {1, 0})
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixel(x, y), kOpaqueBlack) << x << "," << y;
}

TEST(SgiFailures, HeaderFaultsAndTruncation) {
    const Bytes good = [] {
        // A 2 × 2 three-channel plain file: exactly 2 × 2 × 3 = 12 pixel bytes follow the header.
        Bytes b = SgiHeader(0, 2, 2, 3);
        b.insert(b.end(), 12, 9);
        return b;
    }();
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"magic", [](Bytes& b) { b[1] = 0xDB; }},
        {"storage 2", [](Bytes& b) { b[2] = 2; }},
        {"0 bytes per channel", [](Bytes& b) { b[3] = 0; }},
        {"3 bytes per channel", [](Bytes& b) { b[3] = 3; }},
        {"dimension 0", [](Bytes& b) { b[5] = 0; }},
        {"dimension 4", [](Bytes& b) { b[5] = 4; }},
        {"width 0", [](Bytes& b) { b[7] = 0; }},
        {"65535 x 65535 in a small file", [](Bytes& b) { b[6] = b[7] = b[8] = b[9] = 0xFF; }},
        {"shorter than the magic", [](Bytes& b) { b.resize(1); }},
    };
    // Each case damages a fresh copy of the good file, so only one fault is present at a time.
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(bytes, "SGI", image), kReadCannotOpen) << c.name;
    }

    // Grey files cut short: what is missing reads as 0, an opaque black.
    TempDir dir;
    for (const char* storage : {"none", "RLE"}) {
        const Bytes bytes = ReadWholeFile(WriteWithConvert(
            dir, "grey.sgi",
            Plasma(37, 23, {"-colorspace", "gray", "-depth", "8", "-compress", storage})));
        // Half the file is kept, which for run-length storage may cut into the tables or the row
        // data.
        EXPECT_EQ(CheckTruncatedDecode(bytes, "SGI", bytes.size() / 2, kOpaqueBlack), "")
            << storage;
    }
}

}  // namespace
