// Wavefront RLA pictures built here from the format's layout (no Debian program writes them),
// checked against the pixels they were built from. ImageMagick 6.9.11 lists a reader for the
// format but refuses every such file, however its header fields are filled, as corrupt, so it
// cannot judge.
#include "readers/general/rla_decoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/readers/general/decoder_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBig16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = std::uint8_t(value >> 8);
    bytes[at + 1] = std::uint8_t(value);
}

// Packs one channel row: runs of three or more equal bytes as run packets, the rest as literal
// packets of up to 128 bytes.
Bytes PackChannel(const Bytes& row) {
    Bytes packed;
    std::size_t x = 0;
    while (x < row.size()) {
        std::size_t run = 1;
        while (x + run < row.size() && run < 128 && row[x + run] == row[x]) ++run;
        if (run >= 3) {
            packed.push_back(std::uint8_t(run - 1));
            packed.push_back(row[x]);
            x += run;
            continue;
        }
        std::size_t literal = 0;
        while (x + literal < row.size() && literal < 128 &&
               !(x + literal + 2 < row.size() && row[x + literal] == row[x + literal + 1] &&
                 row[x + literal] == row[x + literal + 2]))
            ++literal;
        packed.push_back(std::uint8_t(-int(literal)));
        packed.insert(packed.end(), row.begin() + std::ptrdiff_t(x),
                      row.begin() + std::ptrdiff_t(x + literal));
        x += literal;
    }
    return packed;
}

// An RLA file of `width` x `height` pixels from `pixel` (x, y from the top), with three colour
// channels and, when `matte`, the alpha as a matte channel.
Bytes RlaFile(int width, int height, bool matte, const std::function<TPixel(int, int)>& pixel) {
    Bytes bytes(740, 0);
    PutBig16(bytes, 2, std::uint16_t(width - 1));   // window right
    PutBig16(bytes, 6, std::uint16_t(height - 1));  // window top
    PutBig16(bytes, 8, 10);                         // active window: left 10 ...
    PutBig16(bytes, 10, std::uint16_t(10 + width - 1));
    PutBig16(bytes, 12, 5);  // ... bottom 5
    PutBig16(bytes, 14, std::uint16_t(5 + height - 1));
    PutBig16(bytes, 20, 3);
    PutBig16(bytes, 22, matte ? 1 : 0);
    PutBig16(bytes, 26, 0xFFFE);
    PutBig16(bytes, 658, 8);
    PutBig16(bytes, 662, 8);
    const std::size_t table = bytes.size();
    bytes.resize(table + 4 * std::size_t(height));
    for (int stored = 0; stored < height; ++stored) {
        const std::uint32_t at = std::uint32_t(bytes.size());
        for (int k = 0; k < 4; ++k)
            bytes[table + 4 * std::size_t(stored) + std::size_t(k)] =
                std::uint8_t(at >> (24 - 8 * k));
        const int y = height - 1 - stored;
        for (int shift : matte ? std::vector<int>{16, 8, 0, 24} : std::vector<int>{16, 8, 0}) {
            Bytes row;
            for (int x = 0; x < width; ++x) row.push_back(std::uint8_t(pixel(x, y) >> shift));
            const Bytes packed = PackChannel(row);
            bytes.push_back(std::uint8_t(packed.size() >> 8));
            bytes.push_back(std::uint8_t(packed.size()));
            bytes.insert(bytes.end(), packed.begin(), packed.end());
        }
    }
    return bytes;
}

TPixel Pattern(int x, int y) {
    // Flat stretches for run packets, changing ones for literal packets.
    const std::uint8_t red = std::uint8_t(x < 150 ? 40 : x * 7);
    return PackARGB(red, std::uint8_t(y * 9), std::uint8_t(x * y), std::uint8_t(x * 3 + y));
}

TEST(RlaDecoderFixtures, DecodesTheSourcePixels) {
    TempDir dir;
    for (bool matte : {false, true}) {
        const Bytes bytes = RlaFile(300, 21, matte, Pattern);
        const std::string file = dir.Write("picture.rla", bytes);
        TQBitmap image;
        ASSERT_EQ(ReadThroughPack(file, image), kReadOk) << matte;
        ASSERT_EQ(image.Width(), 300);
        ASSERT_EQ(image.Height(), 21);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(image.GetPixel(x, y), Pattern(x, y) | (matte ? 0 : 0xFF000000u))
                    << x << "," << y;
    }
}

TEST(RlaDecoderFailures, UndecodedAndDamagedFiles) {
    const Bytes good = RlaFile(40, 9, true, Pattern);
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"two colour channels", 21, 2},       {"16-bit colour", 659, 16}, {"16-bit matte", 663, 16},
        {"active window upside down", 15, 0}, {"huge window", 10, 0x7F},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        bytes[c.at] = c.value;
        TQBitmap image;
        EXPECT_EQ(ReadBytesThroughPack(bytes, ".rpf", image), kReadUnsupportedFormat) << c.name;
    }
    EXPECT_GT(DecodeDamagedCopies(good, ".rla", 20, 0), 5);
    // Scanline offsets and byte counts that point anywhere.
    Bytes damaged = good;
    for (std::size_t at = 740; at < damaged.size(); at += 11) damaged[at] = 0xFF;
    TQBitmap image;
    EXPECT_EQ(ReadBytesThroughPack(damaged, ".rla", image), kReadOk);
}

}  // namespace
