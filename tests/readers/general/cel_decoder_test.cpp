// Autodesk Animator CEL pictures built here from the format's layout (no Debian program reads
// or writes them), checked against the indices and palette they were built from.
#include "readers/general/cel_decoder.h"

#include <gtest/gtest.h>

#include "tests/readers/general/decoder_peers.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The header is 32 bytes. It holds the magic at 0 and 1, the little-endian width at 2 and height
// at 4, and 8 bits per pixel at byte 10; compression at byte 11 stays 0. Then come 768 palette
// bytes and one index byte per pixel, row by row.
Bytes CelFile(int width, int height) {
    Bytes bytes(32, 0);
    bytes[0] = 0x19, bytes[1] = 0x91;
    bytes[2] = std::uint8_t(width), bytes[3] = std::uint8_t(width >> 8);
    bytes[4] = std::uint8_t(height), bytes[5] = std::uint8_t(height >> 8);
    bytes[10] = 8;
    // Entry i has red i % 64, green 63 − i % 64 and blue i / 4, which are all levels from 0 to 63.
    for (int i = 0; i < 256; ++i)  // 6-bit levels
        bytes.insert(bytes.end(),
                     {std::uint8_t(i % 64), std::uint8_t(63 - i % 64), std::uint8_t(i / 4)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bytes.push_back(std::uint8_t(x * 3 + y * 17));
    return bytes;
}

// Each 6-bit level is multiplied by 4, so 63 becomes 252. At (20, 7), i = 179, which gives red 51
// × 4 = 204, green 48 and blue 176.
TPixel Expected(int x, int y) {
    const int i = (x * 3 + y * 17) & 0xFF;
    return PackARGB(std::uint8_t(i % 64 * 4), std::uint8_t((63 - i % 64) * 4),
                    std::uint8_t(i / 4 * 4), 255);
}

TEST(CelDecoderFixtures, IndicesThroughTheSixBitPalette) {
    const Bytes bytes = CelFile(41, 13);
    TQBitmap image;
    ASSERT_EQ(ReadBytesThroughPack(bytes, ".cel", image), kReadOk);
    ASSERT_EQ(image.Width(), 41);
    ASSERT_EQ(image.Height(), 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 41; ++x)
            ASSERT_EQ(image.GetPixel(x, y), Expected(x, y)) << x << "," << y;

    // Cut in the middle of a row: the pixels it still has, the rest transparent black.
    const Bytes cut(bytes.begin(), bytes.end() - 41 * 5 - 20);
    // The cut drops rows 8 to 12 and the last 20 bytes of row 7, so row 7 keeps pixels 0 to 20.
    ASSERT_EQ(ReadBytesThroughPack(cut, ".cel", image), kReadOk);
    EXPECT_EQ(image.GetPixel(20, 7), Expected(20, 7));
    EXPECT_EQ(image.GetPixel(21, 7), 0u);
}

TEST(CelDecoderFailures, HeaderFaults) {
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
    };
    // Zeroing byte 2 makes the width 0, because the high byte of 41 is already 0. 0xFF at byte 5
    // makes the height 65293.
    const Case cases[] = {
        {"magic", 1, 0x92}, {"width 0", 2, 0},           {"compression 1", 11, 1},
        {"4 bits", 10, 4},  {"a huge picture", 5, 0xFF},
    };
    for (const Case& c : cases) {
        Bytes bytes = CelFile(41, 13);
        bytes[c.at] = c.value;
        TQBitmap image;
        EXPECT_EQ(ReadBytesThroughPack(bytes, ".cel", image), kReadUnsupportedFormat) << c.name;
    }
    TQBitmap image;
    const Bytes bytes = CelFile(41, 13);
    // The header and palette take 800 bytes, so 799 leaves the palette one byte short.
    EXPECT_EQ(ReadBytesThroughPack(Bytes(bytes.begin(), bytes.begin() + 799), ".cel", image),
              kReadUnsupportedFormat)
        << "palette cut short";
}

}  // namespace
