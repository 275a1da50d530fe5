// The fixed-layout workstation and application formats: files that netpbm and ImageMagick
// write must decode as those programs decode them, files built here byte by byte give the
// pixels worked out by hand, and every size, signature and subformat test holds, with the
// size equations worked in 64 bits.
#include "readers/workstation/fixed_layouts.h"

#include <gtest/gtest.h>

#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

// ---- Files the peers write --------------------------------------------------------------

// AVS files keep alpha in the first byte of each pixel: opaque pixels store 255.
TEST(FixedLayoutFromPeers, AvsAsAvstopamDecodesIt) {
    TempDir dir;
    const std::string opaque = WriteWithConvert(dir, "opaque.pam", Plasma(13, 7, {"-depth", "8"}));
    const std::string translucent = WriteWithConvert(
        dir, "translucent.pam", Plasma(13, 7, With(kTranslucent, {"-depth", "8"})));
    const std::string files[] = {
        WriteWithNetpbm(dir, "opaque.avs", {"pamtoavs", opaque}),
        WriteWithNetpbm(dir, "translucent.avs", {"pamtoavs", translucent}),
        WriteWithConvert(dir, "convert.avs", Plasma(13, 7, {"-depth", "8"}), "avs:"),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TQBitmap expected, image;
        ASSERT_TRUE(NetpbmDecode("avstopam", file, expected));
        for (const char* key : {"AVS", "X"}) {
            ASSERT_EQ(ReadWithKey(file, key, image), kReadOk);
            EXPECT_EQ(FirstDifference(expected, image), "") << key;
        }
    }
}

TEST(FixedLayoutFromPeers, ViffAaiHrzAndIplAsImageMagickDecodesThem) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* key;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"picture.viff", "VIFF", {}},
        {"picture.xv", "XV", {}},
        {"picture.aai", "AAI", {}},
        {"picture.hrz", "HRZ", {}},
        // Only pure black and white pixels come through an IPL file unchanged.
        {"picture.ipl", "IPL", {"-monochrome"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            WriteWithConvert(dir, c.name, Plasma(37, 21, With(c.options, {"-depth", "8"})));
        TQBitmap expected, image;
        ASSERT_TRUE(PeerDecode(file, expected));
        ASSERT_EQ(ReadWithKey(file, c.key, image), kReadOk);
        MakeOpaque(expected);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

// Each row of a QRT file leads with its number, then holds its red, green and blue bytes.
TEST(FixedLayoutFromPeers, QrtAsQrttoppmDecodesIt) {
    constexpr int kWidth = 9, kHeight = 5;
    Bytes file = Word(kWidth) + Word(kHeight);
    for (int y = 0; y < kHeight; ++y) file = file + Word(unsigned(y)) + RandomBytes(3 * kWidth, y);
    TempDir dir;
    const std::string path = dir.Write("picture.qrt", file);
    TQBitmap expected, image;
    ASSERT_TRUE(NetpbmDecode("qrttoppm", path, expected));
    for (const char* key : {"QRT", "DIS"}) {
        ASSERT_EQ(ReadWithKey(path, key, image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "") << key;
    }
}

// ---- Files built here ---------------------------------------------------------------------

// The 1024-byte VIFF header: the machine byte (2 for big-endian numbers), width, height and
// the number of bands.
Bytes ViffHeader(bool bigEndian, std::uint32_t width, std::uint32_t height,
                 std::uint32_t bands = 3) {
    const auto number = [bigEndian](std::uint32_t value) {
        return bigEndian ? DWordBE(value) : DWord(value);
    };
    return Bytes{0xAB, 0x01, 1, 3, std::uint8_t(bigEndian ? 2 : 8)} + Bytes(515, 0) +
           number(width) + number(height) + Bytes(32, 0) + number(bands) + Bytes(460, 0);
}

struct BuiltCase {
    const char* name;
    const char* key;
    Bytes file;
    TQBitmap expected;
};

// Palettes of 256 entries whose entry i is (i, 255 - i, i / 2).
Bytes RampPalette(int entries) {
    Bytes palette;
    for (int i = 0; i < entries; ++i)
        palette = palette + Bytes{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)};
    return palette;
}
TPixel RampColour(int i) {
    return Rgb(i, 255 - i, i / 2);
}

std::vector<BuiltCase> BuiltCases() {
    std::vector<BuiltCase> cases;
    const Bytes indices = RandomBytes(5 * 3, 1);
    const auto indexed = [&](int width, int height) {
        return Raster(width, height, [&, width](int x, int y) {
            return RampColour(indices[std::size_t(y * width + x)]);
        });
    };
    cases.push_back({"BobPaletteThenIndices", "BOB", Word(5) + Word(3) + RampPalette(256) + indices,
                     indexed(5, 3)});
    cases.push_back({"SkaNineByteHeader", "SKA",
                     Word(5) + Word(3) + Bytes(5, 0) + RampPalette(256) + indices, indexed(5, 3)});
    // A palette of 7 entries: indices beyond it stay transparent black.
    {
        const Bytes small = {0, 6, 7, 1, 2, 3};
        cases.push_back(
            {"Pz1CountedPalette", "PZ1",
             WordBE(0) + WordBE(3) + WordBE(0) + WordBE(2) + Bytes{7} + RampPalette(7) + small,
             Raster(3, 2, [&](int x, int y) {
                 const int i = small[std::size_t(y * 3 + x)];
                 return i < 7 ? RampColour(i) : TPixel(0);
             })});
    }
    const Bytes grey = RandomBytes(4 * 3, 2);
    const auto greyRaster = [&](int width, int height, bool inverted) {
        return Raster(width, height, [&, width, inverted](int x, int y) {
            const int level = grey[std::size_t(y * width + x)];
            return Grey(inverted ? 255 - level : level);
        });
    };
    cases.push_back({"BlackAndWhiteGreyBytes", "B&W", Text("B&W256") + WordBE(4) + WordBE(3) + grey,
                     greyRaster(4, 3, false)});
    cases.push_back({"VolumeLabelGreyBytes", "VOLLABEL", Bytes{1} + WordBE(4) + WordBE(3) + grey,
                     greyRaster(4, 3, false)});
    // Rows of ceiling(10 / 8) = 2 bytes, set bits white.
    {
        const Bytes rows = {0xA5, 0x80, 0x0F, 0x40};
        cases.push_back({"MspBitsSetWhite", "MSP",
                         Text("DanM") + Word(10) + Word(2) + Bytes(24, 0) + rows,
                         Raster(10, 2, [&](int x, int y) {
                             const bool set = rows[std::size_t(y * 2 + x / 8)] >> (7 - x % 8) & 1;
                             return set ? kOpaqueWhite : kOpaqueBlack;
                         })});
    }
    const Bytes colour = RandomBytes(3 * 4 * 2, 3);
    const auto colourRaster = [&](int stride, bool bottomUp) {
        return Raster(3, 2, [&, stride, bottomUp](int x, int y) {
            const std::size_t at = std::size_t(((bottomUp ? 1 - y : y) * 3 + x) * stride);
            return Rgb(colour[at], colour[at + 1], colour[at + 2]);
        });
    };
    cases.push_back({"GimpBrushColourWithSpareByte", "GBR",
                     DWordBE(39) + DWordBE(2) + DWordBE(3) + DWordBE(2) + DWordBE(4) +
                         Text("GIMP") + DWordBE(0) + Text(std::string_view("GIMP Brush\0", 11)) +
                         colour,
                     colourRaster(4, false)});
    cases.push_back({"GimpPatternRgb", "PAT",
                     DWordBE(32) + DWordBE(1) + DWordBE(3) + DWordBE(2) + DWordBE(3) +
                         Text(std::string_view("GPATPattern\0", 12)) +
                         Bytes(colour.begin(), colour.begin() + 18),
                     colourRaster(3, false)});
    // The pixels end 19 bytes before the end of the file, bottom row first.
    {
        Bytes header = Text("<MakerVector5.0>") + Bytes(98, 0) + DWord(3) + DWord(2);
        cases.push_back(
            {"FmvFromTheEndBottomUp", "FMV",
             header + Bytes(7, 0xEE) + Bytes(colour.begin(), colour.begin() + 18) + Bytes(19, 0xEE),
             colourRaster(3, true)});
    }
    // 16-bit pixels: 7FFF is white without the opaque bit, 801F opaque red, 03E0 green.
    cases.push_back(
        {"PtxAlphaBit", "PTX",
         Word(44) + Bytes(6, 0) + Word(3) + Word(1) + Bytes(20, 0) + Word(3) + Word(1) +
             Bytes(8, 0) + Word(0x7FFF) + Word(0x801F) + Word(0x03E0),
         Raster(3, 1, [](int x, int) {
             return x == 0 ? Rgb(248, 248, 248, 0) : x == 1 ? Rgb(248, 0, 0) : Rgb(0, 248, 0, 0);
         })});
    // Channel count 4 adds alpha after red, green and blue.
    cases.push_back({"KroFourChannels", "KRO",
                     Text("KRO") + Bytes{1} + DWordBE(2) + DWordBE(1) + DWordBE(8) + DWordBE(4) +
                         Bytes{10, 20, 30, 40, 50, 60, 70, 80},
                     Raster(2, 1, [](int x, int) {
                         return x == 0 ? Rgb(10, 20, 30, 40) : Rgb(50, 60, 70, 80);
                     })});
    cases.push_back(
        {"KroThreeChannels", "KRO",
         Text("KRO") + Bytes{1} + DWordBE(2) + DWordBE(1) + DWordBE(8) + DWordBE(3) +
             Bytes{10, 20, 30, 40, 50, 60},
         Raster(2, 1, [](int x, int) { return x == 0 ? Rgb(10, 20, 30) : Rgb(40, 50, 60); })});
    // Little-endian VIFF: three whole planes.
    cases.push_back(
        {"ViffLittleEndianPlanes", "VIF", ViffHeader(false, 2, 1) + Bytes{1, 2, 3, 4, 5, 6},
         Raster(2, 1, [](int x, int) { return x == 0 ? Rgb(1, 3, 5) : Rgb(2, 4, 6); })});
    // IPL: only 255 is white.
    cases.push_back(
        {"IplOnlyFullIsWhite", "IPL",
         Text("iiii") + Bytes(8, 0) + Text("data") + Bytes(4, 0) + DWord(3) + DWord(1) +
             Bytes(16, 0) + Bytes{255, 254, 0},
         Raster(3, 1, [](int x, int) { return x == 0 ? kOpaqueWhite : kOpaqueBlack; })});
    return cases;
}

TEST(FixedLayoutBuilt, PixelsWorkedOutByHand) {
    for (const BuiltCase& c : BuiltCases()) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(c.file, c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

// Files told apart by their size alone: every byte of the file is a pixel or the palette.
TEST(FixedLayoutBuilt, SizedRasters) {
    struct Case {
        const char* key;
        std::size_t size;
        int width, height;
    };
    for (const Case& c : {Case{"RWL", 256000, 640, 400}, Case{"RWH", 64000, 320, 200},
                          Case{"HRZ", 184320, 256, 240}, Case{"DAP", 77568, 320, 240}}) {
        SCOPED_TRACE(c.key);
        const Bytes file = RandomBytes(c.size, 5);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, c.key, image), kReadOk);
        ASSERT_EQ(image.Width(), c.width);
        ASSERT_EQ(image.Height(), c.height);
        const std::size_t last = std::size_t(c.width * c.height - 1);
        const TPixel lastPixel = image.GetPixel(c.width - 1, c.height - 1);
        if (std::string(c.key) == "DAP") {
            const std::size_t i = file[last];
            EXPECT_EQ(lastPixel, Rgb(file[76800 + i], file[77056 + i], file[77312 + i]));
        } else if (std::string(c.key) == "HRZ") {
            EXPECT_EQ(lastPixel, Rgb(file[3 * last] << 2 & 255, file[3 * last + 1] << 2 & 255,
                                     file[3 * last + 2] << 2 & 255));
        } else {
            EXPECT_EQ(lastPixel, Grey(255 - file[last]));
        }
        EXPECT_EQ(ReadBytesWithKey(Bytes(c.size + 1, 0), c.key, image), kReadCannotOpen);
    }
}

// ---- Failures -----------------------------------------------------------------------------

TEST(FixedLayoutFailures, SignaturesSizesAndSubformats) {
    const Bytes bob = Word(5) + Word(3) + RampPalette(256) + RandomBytes(15, 6);
    const Bytes gbrHeader = DWordBE(39) + DWordBE(2) + DWordBE(1) + DWordBE(1);
    const Bytes gbrName = Text("GIMP") + DWordBE(0) + Text(std::string_view("GIMP Brush\0", 11));
    const Bytes kroHeader = Text("KRO") + Bytes{1} + DWordBE(1) + DWordBE(1);
    struct Case {
        const char* name;
        const char* key;
        Bytes file;
        ReadResult result;
    };
    const Case cases[] = {
        {"bob one byte short", "BOB", Bytes(bob.begin(), bob.end() - 1), kReadCannotOpen},
        {"bob one byte long", "BOB", bob + Bytes{0}, kReadCannotOpen},
        // 0x40000001 x 1 pixels of 4 bytes plus 8 is 12 bytes in 32-bit arithmetic.
        {"avs size equation wraps in 32 bits", "AVS",
         DWordBE(0x40000001) + DWordBE(1) + Bytes(4, 0), kReadCannotOpen},
        {"aai size equation wraps in 32 bits", "AAI", DWord(0x40000001) + DWord(1) + Bytes(4, 0),
         kReadCannotOpen},
        {"ska height zero", "SKA", Word(5) + Word(0) + Bytes(777, 0), kReadCannotOpen},
        {"ipl second signature", "IPL", Text("iiii") + Bytes(8, 0) + Text("date") + Bytes(40, 0),
         kReadCannotOpen},
        {"grey brush", "GBR", gbrHeader + DWordBE(1) + gbrName + Bytes(1, 0),
         kReadUnsupportedSubformat},
        {"kro of 16-bit channels", "KRO", kroHeader + DWordBE(16) + DWordBE(3) + Bytes(6, 0),
         kReadUnsupportedSubformat},
        {"kro of two channels", "KRO", kroHeader + DWordBE(8) + DWordBE(2) + Bytes(2, 0),
         kReadUnsupportedSubformat},
        {"ptx repeated size differs", "PTX",
         Word(44) + Bytes(6, 0) + Word(1) + Word(1) + Bytes(20, 0) + Word(2) + Word(1) +
             Bytes(10, 0),
         kReadCannotOpen},
        {"fmv pixels would start inside the header", "FMV",
         Text("<MakerVector5.0>") + Bytes(98, 0) + DWord(4) + DWord(4) + Bytes(30, 0),
         kReadCannotOpen},
        {"msp second word", "MSP", Text("DanN") + Word(8) + Word(1) + Bytes(25, 0),
         kReadCannotOpen},
        // A header that claims far more pixels than the whole file could hold.
        {"viff hostile size", "VIFF", ViffHeader(true, 60000, 60000), kReadCannotOpen},
        {"viff of one band", "VIFF", ViffHeader(true, 2, 1, 1) + Bytes(2, 0),
         kReadUnsupportedSubformat},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, c.key, image), c.result) << c.name;
    }
}

// Formats without a size test decode what a file cut short still holds; the rest stays 0.
TEST(FixedLayoutFailures, CutShortFilesKeepWhatTheyHold) {
    const Bytes bw = Text("B&W256") + WordBE(16) + WordBE(8) + RandomBytes(128, 7);
    EXPECT_EQ(CheckTruncatedDecode(bw, "B_W", 10 + 60), "");
    const Bytes viff = ViffHeader(true, 8, 4) + RandomBytes(96, 8);
    // The blue plane is half there: only its first two rows have whole pixels.
    EXPECT_EQ(CheckTruncatedDecode(viff, "XV", 1024 + 64 + 16), "");
    const Bytes kro = Text("KRO") + Bytes{1} + DWordBE(8) + DWordBE(4) + DWordBE(8) + DWordBE(3) +
                      RandomBytes(96, 9);
    EXPECT_EQ(CheckTruncatedDecode(kro, "KRO", 20 + 50), "");
}

}  // namespace
