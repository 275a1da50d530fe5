// Photoshop pictures as ImageMagick writes them, in each mode and depth, plain and packed, must
// decode to the pixels ImageMagick's own reader sees; Lab, duotone and the large-document
// variant, which it does not write, are built here.
#include "readers/general/psd_decoder.h"

#include <gtest/gtest.h>

#include "readers/read_image.h"
#include "tests/readers/general/decoder_peers.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct ConvertCase {
    const char* name;
    std::vector<std::string> arguments;
    std::uint16_t depth, mode, channels;
    int tolerance;  // 16-bit samples keep their high byte where ImageMagick rounds
    std::vector<std::string> peerArguments = {};
};

class PsdFromImageMagick : public testing::TestWithParam<ConvertCase> {};

TEST_P(PsdFromImageMagick, DecodesLikeImageMagick) {
    const ConvertCase& c = GetParam();
    TempDir dir;
    const std::string file = WriteWithConvert(dir, "picture.psd", c.arguments);
    const Bytes bytes = ReadWholeFile(file);
    ASSERT_EQ(bytes[13], c.channels);
    ASSERT_EQ(bytes[23], c.depth);
    ASSERT_EQ(bytes[25], c.mode);
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(file, expected, c.peerArguments));
    ASSERT_EQ(ReadThroughPack(file, image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image, c.tolerance), "");
}

const std::vector<std::string> kEight = {"-depth", "8"};
const std::vector<std::string> kSixteen = {"-depth", "16"};
const std::vector<std::string> kPlain = {"-compress", "none"};
const std::vector<std::string> kToRgb = {"-colorspace", "sRGB"};

INSTANTIATE_TEST_SUITE_P(
    Modes, PsdFromImageMagick,
    testing::Values(
        ConvertCase{"Bitmap", Plasma(37, 23, {"-monochrome", "-depth", "1"}), 1, 0, 1, 0},
        ConvertCase{"Grey8", Plasma(37, 23, With({"-colorspace", "gray"}, kEight)), 8, 1, 1, 0},
        ConvertCase{"Grey16", Plasma(37, 23, With({"-colorspace", "gray"}, kSixteen)), 16, 1, 1, 1},
        ConvertCase{"Rgb8", Plasma(37, 23, kEight), 8, 3, 3, 0},
        ConvertCase{"Rgb8Plain", Plasma(38, 23, With(kEight, kPlain)), 8, 3, 3, 0},
        ConvertCase{"Rgb16", Plasma(37, 23, kSixteen), 16, 3, 3, 1},
        ConvertCase{"Rgb16Plain", Plasma(37, 23, With(kSixteen, kPlain)), 16, 3, 3, 1},
        ConvertCase{"Cmyk8", Plasma(37, 23, With({"-colorspace", "cmyk"}, kEight)), 8, 4, 4, 1,
                    kToRgb},
        ConvertCase{"Cmyk16", Plasma(37, 23, With({"-colorspace", "cmyk"}, kSixteen)), 16, 4, 4, 1,
                    kToRgb},
        ConvertCase{"Cmyk8Plain",
                    Plasma(37, 23, With({"-colorspace", "cmyk"}, With(kEight, kPlain))), 8, 4, 4, 1,
                    kToRgb},
        ConvertCase{"WideFlatRuns", {"-size", "300x9", "xc:orange", "-depth", "8"}, 8, 3, 3, 0}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// ---- Files built here ----------------------------------------------------------------------

void PutBig16(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(std::uint8_t(value >> 8));
    bytes.push_back(std::uint8_t(value));
}

void PutBig32(Bytes& bytes, std::uint32_t value) {
    PutBig16(bytes, std::uint16_t(value >> 16));
    PutBig16(bytes, std::uint16_t(value));
}

// A plain picture with empty sections: `planes` holds the channel planes one after another.
Bytes PsdFile(std::uint16_t version, std::uint16_t channels, std::uint32_t width,
              std::uint32_t height, std::uint16_t depth, std::uint16_t mode, const Bytes& planes,
              const Bytes& colourData = {}) {
    Bytes bytes = {'8', 'B', 'P', 'S'};
    PutBig16(bytes, version);
    bytes.insert(bytes.end(), 6, 0);
    PutBig16(bytes, channels);
    PutBig32(bytes, height);
    PutBig32(bytes, width);
    PutBig16(bytes, depth);
    PutBig16(bytes, mode);
    PutBig32(bytes, std::uint32_t(colourData.size()));
    bytes.insert(bytes.end(), colourData.begin(), colourData.end());
    PutBig32(bytes, 0);                    // image resources
    if (version == 2) PutBig32(bytes, 0);  // layers: an 8-byte length
    PutBig32(bytes, 0);
    PutBig16(bytes, 0);  // plain
    bytes.insert(bytes.end(), planes.begin(), planes.end());
    return bytes;
}

// Lab pixels: white, black, pure a and b extremes and a mid grey, checked against the values
// worked out by hand and against ImageMagick's reader.
TEST(PsdFixtures, LabMatchesImageMagick) {
    const Bytes lightness = {255, 0, 128, 140, 100, 200};
    const Bytes a = {128, 128, 128, 255, 0, 100};
    const Bytes b = {128, 128, 128, 128, 255, 30};
    Bytes planes = lightness;
    planes.insert(planes.end(), a.begin(), a.end());
    planes.insert(planes.end(), b.begin(), b.end());
    const Bytes file = PsdFile(1, 3, 3, 2, 8, 9, planes);
    TQBitmap image;
    ASSERT_EQ(ReadBytesThroughPack(file, ".psd", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), kOpaqueWhite);
    EXPECT_EQ(image.GetPixel(1, 0), kOpaqueBlack);
    EXPECT_EQ(RedOf(image.GetPixel(2, 0)), GreenOf(image.GetPixel(2, 0)));
    TempDir dir;
    TQBitmap expected;
    ASSERT_TRUE(PeerDecode(dir.Write("lab.psd", file), expected, kToRgb));
    EXPECT_EQ(FirstDifference(expected, image, 2), "");
}

// Duotone pictures show their single plane as grey; the large-document variant has an 8-byte
// layer-section length; a further plane is alpha.
TEST(PsdFixtures, DuotoneLargeDocumentAndGreyAlpha) {
    struct Case {
        const char* name;
        Bytes file;
        TPixel first, second;
    };
    const Case cases[] = {
        {"duotone", PsdFile(1, 1, 2, 1, 8, 8, {10, 200}, Bytes(40, 1)), PackARGB(10, 10, 10, 255),
         PackARGB(200, 200, 200, 255)},
        {"large document", PsdFile(2, 1, 2, 1, 8, 1, {10, 200}), PackARGB(10, 10, 10, 255),
         PackARGB(200, 200, 200, 255)},
        // Translucent pixels are stored over white: 191 at alpha 128 is grey 128.
        {"grey and alpha", PsdFile(1, 2, 2, 1, 8, 1, {10, 191, 0, 128}), PackARGB(10, 10, 10, 0),
         PackARGB(128, 128, 128, 128)},
        {"grey 16-bit", PsdFile(1, 1, 2, 1, 16, 1, {0x12, 0xFF, 0xAB, 0x00}),
         PackARGB(0x12, 0x12, 0x12, 255), PackARGB(0xAB, 0xAB, 0xAB, 255)},
        // Red (200, 30, 90) at alpha 51 over white is stored as (244, 210, 222).
        {"RGB and alpha", PsdFile(1, 4, 2, 1, 8, 3, {244, 1, 210, 2, 222, 3, 51, 255}),
         PackARGB(200, 30, 90, 51), PackARGB(1, 2, 3, 255)},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        ASSERT_EQ(ReadBytesThroughPack(c.file, ".pdd", image), kReadOk) << c.name;
        ASSERT_EQ(image.Width(), 2) << c.name;
        EXPECT_EQ(image.GetPixel(0, 0), c.first) << c.name;
        EXPECT_EQ(image.GetPixel(1, 0), c.second) << c.name;
    }
}

TEST(PsdFailures, UndecodedVariantsGive1) {
    struct Case {
        const char* name;
        Bytes file;
    };
    const Bytes plane(4, 7);
    Bytes zip = PsdFile(1, 1, 2, 2, 8, 1, plane);
    zip[zip.size() - 5] = 2;  // compression code 2: zip
    const Case cases[] = {
        {"32-bit samples", PsdFile(1, 1, 1, 1, 32, 1, plane)},
        {"zip-packed data", zip},
        {"signature",
         [&] {
             Bytes b = PsdFile(1, 1, 2, 2, 8, 1, plane);
             b[3] = 'T';
             return b;
         }()},
        {"version 3", PsdFile(3, 1, 2, 2, 8, 1, plane)},
        {"unknown mode 5", PsdFile(1, 1, 2, 2, 8, 5, plane)},
        {"RGB with two channels", PsdFile(1, 2, 2, 2, 8, 3, plane)},
        {"bitmap at 8 bits", PsdFile(1, 1, 2, 2, 8, 0, plane)},
        {"indexed without a palette", PsdFile(1, 1, 2, 2, 8, 2, plane)},
        {"section longer than the file",
         [&] {
             Bytes b = PsdFile(1, 1, 2, 2, 8, 1, plane);
             b[26] = 0x7F;
             return b;
         }()},
        {"a gigapixel in 40 bytes", PsdFile(1, 3, 40000, 40000, 8, 3, plane)},
        {"header only", Bytes{'8', 'B', 'P', 'S', 0, 1}},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesThroughPack(c.file, ".psd", image), kReadUnsupportedFormat) << c.name;
    }
}

// Packed and plain files cut anywhere, and headers with any byte zeroed or set, decode what
// they can without reading outside the file.
TEST(PsdFailures, DamagedFilesNeverCrash) {
    TempDir dir;
    for (const std::vector<std::string>& more : {kEight, With(kEight, kPlain), kSixteen}) {
        const Bytes bytes =
            ReadWholeFile(WriteWithConvert(dir, "picture.psd", Plasma(37, 23, more)));
        EXPECT_GT(DecodeDamagedCopies(bytes, ".psd", 40, 64), 10);
    }
}

// ImageMagick writes indexed files that its own reader refuses, so the picture it wrote from
// is the judge. The dispatch hands Photoshop files to the fallback; the picture comes back
// whole.
TEST(PsdFallback, ReadImageDecodesIndexedFiles) {
    TempDir dir;
    const std::vector<std::string> source = Plasma(37, 23, {"-colors", "9", "-depth", "8"});
    const std::string file = WriteWithConvert(dir, "picture.psd", source);
    ASSERT_EQ(ReadWholeFile(file)[25], 2);
    TQBitmap expected, image;
    ASSERT_TRUE(ReadNetpbm(WriteWithConvert(dir, "source.pam", source, "pam:"), expected));
    ASSERT_EQ(ReadImage(file, "", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
}

}  // namespace
