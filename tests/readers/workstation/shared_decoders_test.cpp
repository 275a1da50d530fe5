// Photoshop and Autodesk Animator pictures through their table readers: ImageMagick's files in
// grey, RGB and CMYK, 8 and 16 bits, plain and packed, decode as ImageMagick decodes them; the
// modes the program leaves to the general-formats decoder or the plug-ins give 3, and an
// indexed picture then opens through the general-formats decoder.
#include "readers/workstation/shared_decoders.h"

#include <gtest/gtest.h>

#include "readers/read_image.h"
#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

// Each case writes a 19 x 11 plasma with ImageMagick's convert and compares the reader's pixels
// with ImageMagick's own decode of the same file, within the case's tolerance.
TEST(PsdReaderFromImageMagick, DecodesAsImageMagick) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::uint8_t mode;
        // 16-bit samples keep their high byte where ImageMagick rounds; CMYK goes through a
        // conversion on both sides.
        int tolerance;
        std::vector<std::string> peerOptions;
    };
    // Only the cases that add these options are written uncompressed; the others keep convert's
    // default packing.
    const std::vector<std::string> plain = {"-compress", "none"};
    const Case cases[] = {
        {"grey 8 packed", {"-colorspace", "gray", "-depth", "8"}, 1, 0, {}},
        {"grey 16 plain", With({"-colorspace", "gray", "-depth", "16"}, plain), 1, 1, {}},
        {"rgb 8 packed", {"-depth", "8"}, 3, 0, {}},
        {"rgb 16 plain", With({"-depth", "16"}, plain), 3, 1, {}},
        {"cmyk 8 packed", {"-colorspace", "cmyk", "-depth", "8"}, 4, 1, {"-colorspace", "sRGB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteWithConvert(dir, "picture.psd", Plasma(19, 11, c.options));
        // Byte 25 is the low byte of the big-endian mode word that follows 4 + 2 + 6 + 2 + 4 + 4 +
        // 2 = 24 header bytes, so a convert that picks another mode fails here rather than in the
        // pixel comparison.
        ASSERT_EQ(ReadWholeFile(file)[25], c.mode);
        TQBitmap expected, image;
        // The CMYK case asks the reference decode for sRGB, so it can be compared with the
        // reader's RGB output.
        ASSERT_TRUE(PeerDecode(file, expected, c.peerOptions));
        ASSERT_EQ(ReadWithKey(file, "PSD", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image, c.tolerance), "");
    }
}

// A plain picture with empty sections.
Bytes PsdFile(std::uint16_t channels, std::uint16_t depth, std::uint16_t mode,
              const Bytes& planes) {
    // Height 1 and width 2, three zero-length sections and compression 0, so `planes` holds each
    // channel's two samples, one plane after another, with twice the bytes at 16 bits.
    return Text("8BPS") + WordBE(1) + Bytes(6, 0) + WordBE(channels) + DWordBE(1) + DWordBE(2) +
           WordBE(depth) + WordBE(mode) + DWordBE(0) + DWordBE(0) + DWordBE(0) + WordBE(0) + planes;
}

TEST(PsdReaderModes, LeftToOtherDecodersOrShown) {
    struct Case {
        const char* name;
        Bytes file;
        ReadResult result;
    };
    // These results are checked under the "PDD" key, while the pixels below are checked under
    // "PSD".
    const Case cases[] = {
        {"signature", Text("8BPX") + Bytes(40, 0), kReadCannotOpen},
        {"indexed", PsdFile(1, 8, 2, Bytes(2, 0)), kReadUnsupportedSubformat},
        {"mode 5", PsdFile(1, 8, 5, Bytes(2, 0)), kReadUnsupportedSubformat},
        {"mode 6", PsdFile(1, 8, 6, Bytes(2, 0)), kReadUnsupportedSubformat},
        {"duotone", PsdFile(1, 8, 8, Bytes(2, 0)), kReadUnsupportedSubformat},
        {"mode 10", PsdFile(3, 8, 10, Bytes(6, 0)), kReadUnsupportedSubformat},
        {"multichannel of two channels", PsdFile(2, 8, 7, Bytes(4, 0)), kReadUnsupportedSubformat},
        {"multichannel of 16 bits", PsdFile(1, 16, 7, Bytes(4, 0)), kReadUnsupportedSubformat},
        {"multichannel of one 8-bit channel", PsdFile(1, 8, 7, Bytes{9, 200}), kReadOk},
        {"lab", PsdFile(3, 8, 9, Bytes{255, 0, 128, 128, 128, 128}), kReadOk},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, "PDD", image), c.result) << c.name;
    }
    TQBitmap image;
    // Multichannel with a single channel is shown as grey, so the second sample, 200, becomes
    // Grey(200).
    ASSERT_EQ(ReadBytesWithKey(PsdFile(1, 8, 7, Bytes{9, 200}), "PSD", image), kReadOk);
    EXPECT_EQ(image.GetPixel(1, 0), Grey(200));
    // Lab: L 255 with a and b at 128 is white, L 0 black.
    ASSERT_EQ(ReadBytesWithKey(PsdFile(3, 8, 9, Bytes{255, 0, 128, 128, 128, 128}), "PSD", image),
              kReadOk);
    // Planes come in the order L, a, b: L is {255, 0}, and a and b stay at 128 for both pixels.
    EXPECT_EQ(image.GetPixel(0, 0), kOpaqueWhite);
    EXPECT_EQ(image.GetPixel(1, 0), kOpaqueBlack);
}

TEST(PsdReaderModes, IndexedPictureOpensThroughTheGeneralFormats) {
    // 256 reds, greens and blues in the colour-mode data; two pixels of entries 1 and 2.
    Bytes colours(768, 0);
    // Entry 1 is red 10, green 20 and blue 30; entry 2 has only red 200, so its other channels
    // stay 0.
    colours[1] = 10, colours[256 + 1] = 20, colours[512 + 1] = 30, colours[2] = 200;
    // Mode 2 with a 768-byte colour-mode section, then empty resources and layers, compression 0
    // and the pixel indices 1 and 2.
    const Bytes file = Text("8BPS") + WordBE(1) + Bytes(6, 0) + WordBE(1) + DWordBE(1) +
                       DWordBE(2) + WordBE(8) + WordBE(2) + DWordBE(768) + colours + DWordBE(0) +
                       DWordBE(0) + WordBE(0) + Bytes{1, 2};
    TempDir dir;
    const std::string path = dir.Write("indexed.psd", file);
    TQBitmap image;
    // The table reader refuses indexed mode with 3, so ReadImage must reach the general-formats
    // decoder, which it records in details.route.
    ASSERT_EQ(ReadWithKey(path, "PSD", image), kReadUnsupportedSubformat);
    ReadDetails details;
    ASSERT_EQ(ReadImage(path, "", image, &details), kReadOk);
    EXPECT_EQ(details.route, ReadRoute::GeneralPack);
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(200, 0, 0));
}

TEST(Cel, PaletteOfSixBitLevels) {
    Bytes palette;
    for (int i = 0; i < 256; ++i)
        palette = palette + Bytes{std::uint8_t(i & 63), std::uint8_t(63 - (i & 63)), 0xC1};
    // Width 3, height 2, the byte 8 and a pixel count of 6 come ahead of the 768-byte palette and
    // the six indices.
    const Bytes file = Word(0x9119) + Word(3) + Word(2) + Bytes(4, 0) + Bytes{8, 0} + DWord(6) +
                       Bytes(16, 0) + palette + Bytes{0, 1, 63, 64, 255, 2};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "CEL", image), kReadOk);
    ASSERT_EQ(image.Width(), 3);
    // Index 0 gives 0 x 4 and 63 x 4 = 252, and 0xC1 is expected as 4, the low byte of 193 x 4 =
    // 772; index 64 repeats entry 0's levels because the palette uses i & 63.
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(0, 252, 4));
    EXPECT_EQ(image.GetPixel(2, 0), Rgb(252, 0, 4));
    EXPECT_EQ(image.GetPixel(0, 1), Rgb(0, 252, 4));
    EXPECT_EQ(image.GetPixel(1, 1), Rgb(252, 0, 4));
    Bytes wrong = file;
    // Changing the low byte of the little-endian 0x9119 signature must make the reader refuse the
    // file.
    wrong[0] = 0x18;
    EXPECT_EQ(ReadBytesWithKey(wrong, "CEL", image), kReadCannotOpen);
}

}  // namespace
