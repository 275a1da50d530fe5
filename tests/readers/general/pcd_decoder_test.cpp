// Kodak Photo CD image packs as ImageMagick writes them. ImageMagick's reader hands back the
// Photo YCC samples themselves, so the test turns its samples to RGB with the published
// conversion and compares: that checks where each luma and chroma sample sits and how the
// picture is turned. Fixtures built here check the conversion itself.
#include "readers/general/pcd_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/readers/general/decoder_peers.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kOrientationAt = 0xE02;
constexpr std::size_t kBaseAt = 0x30000;

std::uint8_t Clip(double v) {
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// Kodak's Photo YCC to RGB.
TPixel ExpectedRgb(TPixel ycc) {
    const double y = 1.3584 * RedOf(ycc), c1 = 2.2179 * (GreenOf(ycc) - 156.0),
                 c2 = 1.8215 * (BlueOf(ycc) - 137.0);
    return PackARGB(Clip(y + c2), Clip(y - 0.194 * c1 - 0.509 * c2), Clip(y + c1), 255);
}

// ImageMagick turns pictures a quarter either way; the half turn of orientation 2 it ignores,
// so that one is checked against the unturned decode.
TEST(PcdDecoderFromImageMagick, SamplesAndOrientationMatch) {
    TempDir dir;
    const Bytes written =
        ReadWholeFile(WriteWithConvert(dir, "written.pcd", Plasma(768, 512, {"-depth", "8"})));
    TQBitmap upright;
    ASSERT_EQ(ReadThroughPack(dir.Write("upright.pcd", written), upright), kReadOk);
    for (std::uint8_t orientation : {0, 1, 3}) {
        Bytes bytes = written;
        bytes[kOrientationAt] = std::uint8_t((bytes[kOrientationAt] & ~3) | orientation);
        const std::string file = dir.Write("picture.pcd", bytes);
        TQBitmap samples, image;
        ASSERT_TRUE(PeerDecode(file, samples)) << int(orientation);
        for (int y = 0; y < samples.Height(); ++y)
            for (int x = 0; x < samples.Width(); ++x)
                samples.SetPixel(x, y, ExpectedRgb(samples.GetPixel(x, y)));
        ASSERT_EQ(ReadThroughPack(file, image), kReadOk);
        // The two readers fill in the chroma between samples a little differently.
        EXPECT_EQ(FirstDifference(samples, image, 3), "") << int(orientation);
    }
    Bytes bytes = written;
    bytes[kOrientationAt] = std::uint8_t((bytes[kOrientationAt] & ~3) | 2);
    TQBitmap halfTurn;
    ASSERT_EQ(ReadBytesThroughPack(bytes, ".pcd", halfTurn), kReadOk);
    ASSERT_EQ(halfTurn.Width(), 768);
    for (int y = 0; y < 512; y += 7)
        for (int x = 0; x < 768; x += 5)
            ASSERT_EQ(halfTurn.GetPixel(767 - x, 511 - y), upright.GetPixel(x, y)) << x << "," << y;
}

// A pack built here: one luma value and one chroma pair throughout.
Bytes FlatPack(std::uint8_t luma, std::uint8_t c1, std::uint8_t c2) {
    Bytes bytes(kBaseAt, 0);
    const char signature[] = "PCD_IPI";
    std::copy(signature, signature + 7, bytes.begin() + 0x800);
    for (int group = 0; group < 256; ++group) {
        bytes.insert(bytes.end(), 2 * 768, luma);
        bytes.insert(bytes.end(), 384, c1);
        bytes.insert(bytes.end(), 384, c2);
    }
    return bytes;
}

TEST(PcdDecoderFixtures, PhotoYccConversion) {
    struct Case {
        std::uint8_t luma, c1, c2;
        TPixel expected;
    };
    const Case cases[] = {
        {0, 156, 137, kOpaqueBlack},
        {100, 156, 137, PackARGB(136, 136, 136, 255)},  // 1.3584 x 100
        {188, 156, 137, PackARGB(255, 255, 255, 255)},  // reference white
        {255, 156, 137, kOpaqueWhite},                  // above it: clipped
        {100, 156, 200, PackARGB(251, 77, 136, 255)},   // C2 is red
        {100, 200, 137, PackARGB(136, 117, 233, 255)},  // C1 is blue
    };
    for (const Case& c : cases) {
        TQBitmap image;
        ASSERT_EQ(ReadBytesThroughPack(FlatPack(c.luma, c.c1, c.c2), ".pcd", image), kReadOk);
        ASSERT_EQ(image.Width(), 768);
        ASSERT_EQ(image.Height(), 512);
        EXPECT_EQ(image.GetPixel(0, 0), c.expected)
            << int(c.luma) << "," << int(c.c1) << "," << int(c.c2);
        EXPECT_EQ(image.GetPixel(767, 511), c.expected);
    }
}

TEST(PcdDecoderFailures, SignatureAndShortFiles) {
    Bytes bytes = FlatPack(100, 156, 137);
    TQBitmap image;
    // A pack cut inside the Base image still decodes what it has; before it, nothing.
    EXPECT_EQ(ReadBytesThroughPack(Bytes(bytes.begin(), bytes.begin() + 300000), ".pcd", image),
              kReadOk);
    EXPECT_EQ(
        ReadBytesThroughPack(Bytes(bytes.begin(), bytes.begin() + kBaseAt - 1), ".pcd", image),
        kReadUnsupportedFormat);
    EXPECT_EQ(ReadBytesThroughPack(Bytes(bytes.begin(), bytes.begin() + 3000), ".pcd", image),
              kReadUnsupportedFormat);
    bytes[0x800] = 'X';
    EXPECT_EQ(ReadBytesThroughPack(bytes, ".pcd", image), kReadUnsupportedFormat);
}

}  // namespace
