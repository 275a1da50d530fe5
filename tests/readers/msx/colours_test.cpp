// The colour rules of the MSX readers on single values: palette entries, SCREEN 8 bytes, YJK
// groups with their rounding and clamping, and which palette a screen file without one gets.
#include <gtest/gtest.h>

#include <string>

#include "tests/readers/msx/msx_model.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace msx_model;

constexpr TPixel Rgb(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// The first pixels of a picture whose bytes from 7 are `body`, the rest of the file missing.
std::vector<TPixel> FirstPixels(const char* key, const Bytes& body, std::size_t count,
                                std::size_t fileSize = 0) {
    Bytes file = BinarySave(body);
    if (file.size() < fileSize) file.resize(fileSize, 0);
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(file, key, image), kReadOk) << key;
    std::vector<TPixel> pixels;
    for (std::size_t x = 0; x < count; ++x) pixels.push_back(image.GetPixel(int(x), 0));
    return pixels;
}

TEST(MsxColours, PaletteEntriesSpreadThreeBitLevels) {
    const struct {
        std::uint8_t redBlue, green;
        TPixel colour;
    } cases[] = {
        {0x77, 0x07, Rgb(0xFFFFFF)},
        {0x00, 0x00, Rgb(0x000000)},
        {0x10, 0x00, Rgb(0x240000)},
        {0x02, 0x03, Rgb(0x006D49)},
        {0x45, 0x06, Rgb(0x92DBB6)},
        // Bits outside the fields are ignored.
        {0x88, 0xF8, Rgb(0x000000)},
        {0xFF, 0xFF, Rgb(0xFFFFFF)},
    };
    for (const auto& c : cases) {
        // The first swatch of a palette file shows entry 0.
        Bytes file(256, 0);
        file[0] = c.redBlue;
        file[1] = c.green;
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "PL5", image), kReadOk);
        EXPECT_EQ(image.GetPixel(10, 10), c.colour)
            << std::hex << int(c.redBlue) << " " << int(c.green);
    }
}

TEST(MsxColours, Screen8BytesSplitIntoGreenRedAndBlue) {
    const Bytes body = {0x03, 0xE0, 0x1C, 0x01, 0x02, 0x00, 0xFF};
    const std::vector<TPixel> expected = {Rgb(0x0000FC), Rgb(0x00FC00), Rgb(0xFC0000),
                                          Rgb(0x000048), Rgb(0x000090), Rgb(0x000000),
                                          Rgb(0xFCFCFC)};
    Bytes bitmap = body;
    bitmap.resize(54272, 0);
    EXPECT_EQ(FirstPixels("SC8", bitmap, body.size()), expected);
}

TEST(MsxColours, YjkGroupsGiveFourPixels) {
    const struct {
        const char* name;
        Bytes group;
        std::vector<TPixel> pixels;
    } cases[] = {
        {"Y 16, J = K = 0", {0x80, 0x80, 0x80, 0x80}, std::vector<TPixel>(4, Rgb(0x8080A0))},
        // Blue 5/4 Y - J/2 - K/4: Y 2 gives 2.5, to 2; Y 6 gives 7.5, to 8.
        {"halves go to the even blue",
         {0x10, 0x30, 0x00, 0x00},
         {Rgb(0x101010), Rgb(0x303040), Rgb(0x000000), Rgb(0x000000)}},
        // K = 1 + 8 x 3 = 25, J = 7 + 8 x 7 = 63 (-1).
        {"signed six-bit differences",
         {0x81, 0x83, 0x87, 0x87},
         {Rgb(0x78F870), Rgb(0x78F870), Rgb(0x78F870), Rgb(0x78F870)}},
        // K = 32 (-32) and J = 31: red and green leave 0..31 and are clamped.
        {"clamped to 0..31",
         {0xF8, 0x04, 0x07, 0x03},
         {Rgb(0xF800F8), Rgb(0xF80000), Rgb(0xF80000), Rgb(0xF80000)}},
    };
    for (const auto& c : cases) {
        std::vector<TPixel> expected;
        for (std::size_t i = 0; i < 4; ++i) {
            const int k = (c.group[0] & 7) | (c.group[1] & 7) << 3;
            const int j = (c.group[2] & 7) | (c.group[3] & 7) << 3;
            expected.push_back(
                YjkColour(c.group[i] >> 3, j >= 32 ? j - 64 : j, k >= 32 ? k - 64 : k));
        }
        EXPECT_EQ(expected, c.pixels) << c.name << ": the tests' own formula";
        EXPECT_EQ(FirstPixels("SCC", c.group, 4), c.pixels) << c.name;
    }
}

// SCREEN 10 takes bits 4-7 doubled as luminance, or with bit 3 set the palette entry of bits
// 4-7 (from the file's palette area, else the start-up colours).
TEST(MsxColours, Screen10MixesYjkAndPaletteEntries) {
    const Bytes group = {0x80, 0x88, 0x28, 0x80};
    const Palette startUp = StartUpColours();
    EXPECT_EQ(FirstPixels("SCA", group, 4),
              (std::vector<TPixel>{Rgb(0x8080A0), startUp[8], startUp[2], Rgb(0x8080A0)}));
}

// A save of the bitmap alone ends before the palette area and gets the start-up colours; a
// file that reaches into the area uses it, zeros included.
TEST(MsxColours, SavesWithoutPaletteAreaUseStartUpColours) {
    const Palette startUp = StartUpColours();
    const TPixel black = kOpaqueBlack;
    const struct {
        const char* key;
        std::uint8_t firstByte;  // indices 1 and 2 (SC6: 0, 1, 2, 3; SCA: palette entry 1)
        std::size_t paletteAt;
        std::vector<TPixel> withoutArea, withZeroArea;
    } cases[] = {
        {"SC5", 0x12, 30343, {startUp[1], startUp[2]}, {black, black}},
        {"GE5", 0x12, 30343, {startUp[1], startUp[2]}, {black, black}},
        {"SC6",
         0x1B,
         30343,
         {startUp[0], startUp[1], startUp[2], startUp[3]},
         {black, black, black, black}},
        {"SC7", 0x12, 64135, {startUp[1], startUp[2]}, {black, black}},
        {"SCA", 0x18, 64135, {startUp[1]}, {black}},
    };
    for (const auto& c : cases) {
        const Bytes body = {c.firstByte};
        const std::size_t count = c.withoutArea.size();
        EXPECT_EQ(FirstPixels(c.key, body, count, c.paletteAt), c.withoutArea) << c.key;
        EXPECT_EQ(FirstPixels(c.key, body, count, c.paletteAt + 32), c.withZeroArea) << c.key;
    }
    // One byte of the area present: entry 0 takes its red and blue, green from past the end.
    Bytes file = BinarySave({0x00});
    file.resize(30344, 0);
    file[30343] = 0x70;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "SC5", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(0xFF0000));
}

}  // namespace
