// Register and grey layouts, encoded here from the index picture: values of 2 or 4 bits at each
// key's offset and width, coloured through registers stored where the key keeps them, or grey.
#include "readers/atari8/registers.h"

#include <gtest/gtest.h>

#include <string>

#include "readers/read_image.h"
#include "tests/readers/atari8/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace atari8_reference;

// Distinct register bytes whose colours the tests know.
const Bytes kRegisters = {0x9F, 0x30, 0xC0, 0x0A};

struct Case {
    const char* key;
    std::size_t size;
    int signature;  // byte 0, or -1
    int width, height;
    std::size_t data;
    int bits, pixelsPerValue;
    int registersAt;  // where the test stores kRegisters, or -1
    std::vector<TPixel> colours;
};

std::vector<TPixel> RegisterColours() {
    return {KnownColour(kRegisters[0]), KnownColour(kRegisters[1]), KnownColour(kRegisters[2]),
            KnownColour(kRegisters[3])};
}

std::vector<TPixel> GreySteps(int count, int step) {
    std::vector<TPixel> greys;
    for (int value = 0; value < count; ++value) greys.push_back(Grey(value * step));
    return greys;
}

// "JGP" keeps value byte p at the picture's byte number (bits 3-7 of p) + 32 x (bits 0-2) +
// 256 x (bit 10) + 512 x (bits 8-9).
Bytes AsJgp(const Bytes& rows) {
    Bytes stored(rows.size());
    for (std::size_t p = 0; p < stored.size(); ++p)
        stored[p] =
            rows[((p >> 3) & 31) + (p & 7) * 32 + ((p >> 10) & 1) * 256 + ((p >> 8) & 3) * 512];
    return stored;
}

Bytes Encode(const Case& c, std::uint32_t seed) {
    Bytes file = RandomBytes(c.size, seed);
    Bytes rows = PatternRows(c.width / c.pixelsPerValue, c.height, c.bits);
    if (std::string(c.key) == "JGP") rows = AsJgp(rows);
    Put(file, c.data, rows);
    if (c.registersAt >= 0) Put(file, std::size_t(c.registersAt), kRegisters);
    if (c.signature >= 0) file[0] = std::uint8_t(c.signature);
    return file;
}

TQBitmap Expected(const Case& c) {
    return Raster(c.width, c.height, [&](int x, int y) {
        return c.colours[std::size_t(Pattern(x / c.pixelsPerValue, y, 1 << c.bits))];
    });
}

const std::vector<TPixel> kArtColours = {KnownColour(0x00), KnownColour(kRegisters[1]),
                                         KnownColour(kRegisters[2]), KnownColour(kRegisters[3])};
// Registers 1-3 at bytes 1-3, register 0 is colour 00.
const Case kArt = {"ART", 3206, 7, 160, 80, 6, 2, 1, 0, kArtColours};

TEST(AtariRegisters, EveryKeyDecodesTheIndexPicture) {
    const Case cases[] = {
        // As many rows of 40 bytes as the file holds; the registers are its last four bytes.
        {"GR7", 44, -1, 160, 1, 0, 2, 1, 40, RegisterColours()},
        {"GR7", 7684, -1, 160, 192, 0, 2, 1, 7680, RegisterColours()},
        {"GR7", 11964, -1, 160, 299, 0, 2, 1, 11960, RegisterColours()},
        {"BKG", 3856, -1, 160, 96, 0, 2, 1, -1, {0xFF2D2D2D, 0xFF7E6B00, 0xFFF1F1F1, 0xFFC05E8C}},
        {"SHP", 4384, -1, 160, 96, 528, 2, 1, 4368, RegisterColours()},
        {"GR9", 7680, -1, 320, 192, 0, 4, 4, -1, GreySteps(16, 16)},
        {"LUM", 4766, 4, 160, 119, 6, 4, 2, -1, GreySteps(16, 16)},
        {"JGP", 2054, -1, 256, 64, 6, 2, 2, -1, GreySteps(4, 64)},
        // Registers 0-3 at the end for sizes of 40n + 4, at 40n - 1 for 40n + 5.
        {"MIC", 7684, -1, 320, 192, 0, 2, 2, 7680, RegisterColours()},
        {"MIC", 7725, -1, 320, 192, 0, 2, 2, 7719, RegisterColours()},
        {"MIC",
         7683,
         -1,
         320,
         192,
         0,
         2,
         2,
         -1,
         {KnownColour(0x00), KnownColour(0x04), KnownColour(0x08), KnownColour(0x0C)}},
        kArt,
    };
    std::uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.size) + " bytes");
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Encode(c, seed++), c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(Expected(c), image), "");
    }
}

// "ART" is the Commodore key; its 3206-byte files are this layout.
TEST(AtariRegisters, ArtOf3206BytesOpensThroughTheArtKey) {
    TempDir dir;
    Bytes file = Encode(kArt, 30);
    TQBitmap image;
    ASSERT_EQ(ReadImage(dir.Write("x.art", file), "", image), kReadOk);
    EXPECT_EQ(FirstDifference(Expected(kArt), image), "");
    file[0] = 8;
    EXPECT_EQ(ReadBytesWithKey(file, "ART", image), kReadCannotOpen);
}

// 40n + 4 bytes: the last four are registers, past the rows. 40n bytes: they are the last four
// bytes of the last row, drawn as pixels too.
TEST(AtariRegisters, Gr7RegistersInsideTheLastRowAreAlsoPixels) {
    Bytes file(7680, 0x00);
    Put(file, 7676, {0x1B, 0x90, 0x0F, 0x00});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "GR7", image), kReadOk);
    ASSERT_EQ(image.Height(), 192);
    // Registers 1B 90 0F 00. Byte 1B holds values 0-3, byte 0F values 0, 0, 3, 3; value 0 is
    // also every pixel before them.
    const TPixel colour1B = image.GetPixel(0, 0);
    const TPixel lastBytes[] = {colour1B, KnownColour(0x90), KnownColour(0x0F), KnownColour(0x00),
                                colour1B, colour1B,          KnownColour(0x00), KnownColour(0x00)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(image.GetPixel(144 + i, 191), lastBytes[i]) << i;
        EXPECT_EQ(image.GetPixel(152 + i, 191), lastBytes[4 + i]) << i;
    }
}

// Where the size modulo 40 puts the four registers; 7685 bytes take the four before the last
// two, the first of which is also the last byte of the screen.
TEST(AtariRegisters, MicSizeModulo40PlacesTheRegisters) {
    const struct {
        std::size_t size;
        std::size_t registersAt;  // 0: the fixed greys 00, 04, 08, 0C
    } cases[] = {{7680, 0}, {40, 0}, {7684, 7680}, {7685, 7679}};
    const Bytes registers = {0x90, 0x3F, 0xCF, 0x0A};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Bytes file(c.size, 0x00);
        file[0] = 0x1B;  // values 0, 1, 2, 3
        Bytes expected = {0x00, 0x04, 0x08, 0x0C};
        if (c.registersAt != 0) {
            Put(file, c.registersAt, registers);
            expected = registers;
        }
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "MIC", image), kReadOk);
        ASSERT_EQ(image.Width(), 320);
        ASSERT_EQ(image.Height(), 192);
        for (int value = 0; value < 4; ++value) {
            EXPECT_EQ(image.GetPixel(2 * value, 0), KnownColour(expected[std::size_t(value)]));
            EXPECT_EQ(image.GetPixel(2 * value + 1, 0), KnownColour(expected[std::size_t(value)]));
        }
        // Rows the file does not hold show value 0.
        EXPECT_EQ(image.GetPixel(319, 191), KnownColour(expected[0]));
    }
}

TEST(AtariRegisters, WrongSizesAndSignaturesGive2) {
    const struct {
        const char* key;
        std::size_t size;
        int first;
    } refused[] = {
        {"GR7", 0, 0},    {"GR7", 39, 0},   {"GR7", 12001, 0}, {"BKG", 3855, 0}, {"BKG", 3857, 0},
        {"SHP", 4383, 0}, {"SHP", 4385, 0}, {"GR9", 7679, 0},  {"GR9", 7681, 0}, {"LUM", 4766, 5},
        {"LUM", 4765, 4}, {"LUM", 4767, 4}, {"JGP", 2053, 0},  {"JGP", 2055, 0}, {"ART", 3206, 6},
        {"MIC", 7681, 0}, {"MIC", 7682, 0}, {"MIC", 7686, 0},  {"MIC", 7719, 0},
    };
    for (const auto& c : refused) {
        Bytes file(c.size, 0x00);
        if (!file.empty()) file[0] = std::uint8_t(c.first);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(file, c.key, image), kReadCannotOpen)
            << c.key << " of " << c.size << " bytes";
    }
}

}  // namespace
