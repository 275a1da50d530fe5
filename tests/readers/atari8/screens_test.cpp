// The layouts of their own: window pictures, paint screens with a rainbow register, the
// nine-register mode with its row folding, interlaced frames, two-plane greys, the "HR" size
// chooser and the "AGP" modes, each encoded here from the index picture.
#include "readers/atari8/screens.h"

#include <gtest/gtest.h>

#include <string>

#include "readers/atari8/palette.h"
#include "tests/readers/atari8/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace atari8_reference;

// Copies `part` into `file` at `at`, dropping what falls beyond its end.
void PutCut(Bytes& file, std::size_t at, const Bytes& part) {
    for (std::size_t i = 0; i < part.size() && at + i < file.size(); ++i) file[at + i] = part[i];
}

// The value of the index picture at (i, row), or 0 where its byte lies beyond the file.
int StoredValue(int i, int row, int bits, std::size_t rowAt, std::size_t fileSize) {
    const std::size_t byte = rowAt + std::size_t(i * bits / 8);
    return byte < fileSize ? Pattern(i, row, 1 << bits) : 0;
}

TEST(AtariScreens, WndRowsOfWidthDiv4Bytes) {
    // The fixed colours 00, 46, 88 and 0E.
    const TPixel colours[4] = {0xFF2D2D2D, 0xFFB859B9, 0xFF779EF9, 0xFFF1F1F1};
    const struct { int widthByte, height; } cases[] = {{157, 76}, {2, 9}, {255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widthByte);
        const int width = c.widthByte + 3;
        const std::size_t rowBytes = std::size_t(width / 4);
        Bytes file = RandomBytes(3072, 40);
        file[0] = std::uint8_t(c.widthByte);
        file[1] = std::uint8_t(c.height);
        PutCut(file, 2, PatternRows(int(rowBytes) * 4, c.height, 2));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "WND", image), kReadOk);
        // Columns past the last whole byte are not drawn; rows past the file show value 0.
        EXPECT_EQ(
            FirstDifference(
                Raster(
                    width, c.height,
                    [&](int x, int y) -> TPixel {
                        if (x >= int(rowBytes) * 4) return 0;
                        return colours[StoredValue(x, y, 2, 2 + std::size_t(y) * rowBytes, 3072)];
                    }),
                image),
            "");
    }
    TQBitmap image;
    Bytes file(3072, 0x10);
    file[1] = 0;
    EXPECT_EQ(ReadBytesWithKey(file, "WND", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes(3071, 0x10), "WND", image), kReadCannotOpen);
}

Bytes MgpFile(std::uint8_t rainbowRegister) {
    Bytes file(3845);
    Put(file, 0, {0x9F, 0x30, 0xC0, 0x0A, 0x77, rainbowRegister});
    PutCut(file, 6, PatternRows(160, 96, 2));
    return file;
}

// Header bytes 0-2 are registers 1-3 and byte 3 register 0; the file lacks the last byte of
// the last row.
TEST(AtariScreens, MgpRegistersFromTheHeader) {
    const TPixel colours[4] = {KnownColour(0x0A), KnownColour(0x9F), KnownColour(0x30),
                               KnownColour(0xC0)};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(MgpFile(4), "MGP", image), kReadOk);
    EXPECT_EQ(FirstDifference(
                  Raster(160, 96,
                         [&](int x, int y) {
                             return colours[StoredValue(x, y, 2, 6 + std::size_t(y) * 40, 3845)];
                         }),
                  image),
              "");
    EXPECT_EQ(ReadBytesWithKey(Bytes(3846), "MGP", image), kReadCannotOpen);
}

// A register number below 4 in byte 5 gives that register the colour row + 16 on every row.
TEST(AtariScreens, MgpRainbowRegisterChangesEveryRow) {
    Bytes file = MgpFile(2);
    // Value 2 in the first pixel of every row.
    for (int y = 0; y < 96; ++y) file[6 + std::size_t(y) * 40] = 0x80;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "MGP", image), kReadOk);
    for (int y = 0; y < 96; ++y) {
        const std::uint8_t colour = std::uint8_t(y + 16);
        if ((colour & 15) == 0 || (colour & 15) == 15)
            EXPECT_EQ(image.GetPixel(0, y), KnownColour(colour)) << y;
        else
            EXPECT_EQ(image.GetPixel(0, y), AtariColour(colour)) << y;
    }
}

// Nine registers of colour bytes the tests know.
const Bytes kNineRegisters = {0x00, 0x1F, 0x20, 0x3F, 0x40, 0x5F, 0x60, 0x7F, 0x80};

// Output pixel 2k is stored value k, pixel 2k + 1 stored value k + 80; numbers 9 to 15 stay 0.
TQBitmap Mode10Expected() {
    return Raster(160, 96, [](int x, int y) -> TPixel {
        const int value = Pattern(x / 2 + (x % 2) * 80, y, 16);
        return value < 9 ? KnownColour(kNineRegisters[std::size_t(value)]) : 0;
    });
}

TEST(AtariScreens, G10AndAgpMode10FoldTheirRows) {
    Bytes g10(7689);
    Put(g10, 0, PatternRows(160, 96, 4));
    Put(g10, 7680, kNineRegisters);
    Bytes agp(7690);
    agp[0] = 10;
    Put(agp, 1, kNineRegisters);
    Put(agp, 10, PatternRows(160, 96, 4));
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(g10, "G10", image), kReadOk);
    EXPECT_EQ(FirstDifference(Mode10Expected(), image), "");
    ASSERT_EQ(ReadBytesWithKey(agp, "AGP", image), kReadOk);
    EXPECT_EQ(FirstDifference(Mode10Expected(), image), "");
    EXPECT_EQ(ReadBytesWithKey(Bytes(7688), "G10", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes(7690), "G10", image), kReadCannotOpen);
}

TPixel Mean(TPixel a, TPixel b) {
    TPixel mean = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        mean |= (((a >> shift) & 255) + ((b >> shift) & 255)) / 2 << shift;
    return mean;
}

// Each pair of pixels is the mean of the two frames' colours at that place.
TEST(AtariScreens, InpMixesItsTwoFrames) {
    for (const std::size_t size : {std::size_t(16004), std::size_t(17000), std::size_t(16000)}) {
        SCOPED_TRACE(size);
        Bytes file = RandomBytes(size, 41);
        Put(file, 0, PatternRows(160, 200, 2));
        std::vector<int> second;
        for (int y = 0; y < 200; ++y)
            for (int i = 0; i < 160; ++i) second.push_back(Pattern(i, y + 3, 4));
        Put(file, 8000, PackValues(second, 2));
        Bytes registers = {0x9F, 0x30, 0xC0, 0x0A};
        if (size == 16000) registers = {0x00, 0x00, 0x00, 0x00};  // none in the file: 00
        PutCut(file, 16000, registers);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "INP", image), kReadOk);
        EXPECT_EQ(FirstDifference(
                      Raster(320, 200,
                             [&](int x, int y) {
                                 const int i = x / 2;
                                 return Mean(
                                     KnownColour(registers[std::size_t(Pattern(i, y, 4))]),
                                     KnownColour(registers[std::size_t(Pattern(i, y + 3, 4))]));
                             }),
                      image),
                  "");
    }
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(Bytes(15999), "INP", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes(17001), "INP", image), kReadCannotOpen);
}

// Value = plane A bit + 2 x plane B bit, both planes rows of width / 8 bytes.
Bytes TwoPlanes(int width, int height, std::size_t planeBytes) {
    std::vector<int> a, b;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            a.push_back(Pattern(x, y, 4) & 1);
            b.push_back(Pattern(x, y, 4) >> 1);
        }
    Bytes planes(2 * planeBytes);
    Put(planes, 0, PackValues(a, 1));
    Put(planes, planeBytes, PackValues(b, 1));
    return planes;
}

TEST(AtariScreens, TwoPlaneGreysOfShcAndHr) {
    const TPixel shcGreys[4] = {Grey(0x73), Grey(0x57), Grey(0x49), Grey(0x2D)};
    Bytes shc = RandomBytes(17920, 42);
    Put(shc, 0, TwoPlanes(320, 192, 7680));
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(shc, "SHC", image), kReadOk);
    EXPECT_EQ(
        FirstDifference(Raster(320, 192, [&](int x, int y) { return shcGreys[Pattern(x, y, 4)]; }),
                        image),
        "");
    ASSERT_EQ(ReadBytesWithKey(TwoPlanes(256, 239, 8192), "HR", image), kReadOk);
    EXPECT_EQ(
        FirstDifference(Raster(256, 239, [&](int x, int y) { return Grey(Pattern(x, y, 4) * 64); }),
                        image),
        "");
    EXPECT_EQ(ReadBytesWithKey(Bytes(17919), "SHC", image), kReadCannotOpen);
}

// 19200 to 19999 bytes: 240 rows of 80 bytes, each shown twice; other sizes give 2.
TEST(AtariScreens, HrSizeChoosesTheLayout) {
    for (const std::size_t size : {std::size_t(19200), std::size_t(19999)}) {
        SCOPED_TRACE(size);
        Bytes file = RandomBytes(size, 43);
        Put(file, 0, PatternRows(640, 240, 1));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "HR", image), kReadOk);
        EXPECT_EQ(FirstDifference(
                      Raster(640, 480,
                             [](int x, int y) { return Pattern(x, y / 2, 2) ? kWhite : kBlack; }),
                      image),
                  "");
    }
    for (const std::size_t size : {16383, 16385, 19199, 20000}) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Bytes(size), "HR", image), kReadCannotOpen) << size;
    }
}

// Byte 0 is the mode; the screen starts at byte 10.
TEST(AtariScreens, AgpModes8915) {
    const struct {
        int mode, bits, pixelsPerValue;
        std::function<TPixel(int)> colour;
    } cases[] = {
        {8, 1, 1, [](int value) { return value ? kBlack : kWhite; }},
        {9, 4, 4, [](int value) { return KnownColour(std::uint8_t(value)); }},
        {15, 2, 2, [](int value) { return Grey(value * 64); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Bytes file = RandomBytes(7690, 44);
        file[0] = std::uint8_t(c.mode);
        Put(file, 10, PatternRows(320 / c.pixelsPerValue, 192, c.bits));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "AGP", image), kReadOk);
        EXPECT_EQ(FirstDifference(Raster(320, 192,
                                         [&](int x, int y) {
                                             return c.colour(
                                                 Pattern(x / c.pixelsPerValue, y, 1 << c.bits));
                                         }),
                                  image),
                  "");
        // Files of any length are read; what they lack shows value 0.
        EXPECT_EQ(CheckTruncatedDecode(file, "AGP", 3850, c.colour(0)), "");
    }
    TQBitmap image;
    for (const std::uint8_t mode : {0, 7, 11, 14, 16})
        EXPECT_EQ(ReadBytesWithKey(Bytes(7690, mode), "AGP", image), kReadCannotOpen) << int(mode);
    EXPECT_EQ(ReadBytesWithKey(Bytes{}, "AGP", image), kReadCannotOpen);
}

}  // namespace
