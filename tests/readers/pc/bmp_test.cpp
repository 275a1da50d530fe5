// Windows and OS/2 bitmaps (keys BMP, RLE, ... and OZB, WZL): every layout ImageMagick and
// netpbm write must decode to the pixels the peer itself decodes, as opaque colours; fixtures
// built here cover the layouts no peer writes (RLE4, top-down rows, runs that skip pixels).
#include "readers/pc/bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the little-endian 32-bit field whose low byte is at `at`; operator[] does no bounds check,
// so at + 3 must lie inside bytes.
std::uint32_t Field32(const Bytes& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}
// Writes value little-endian over four existing bytes without growing the vector: 0x12345678 at
// offset 2 becomes 78 56 34 12 in bytes 2 to 5.
void PutField32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// ImageMagick's decode without alpha: the bitmaps read here are opaque whatever they carry.
TQBitmap PeerColours(const std::string& file) {
    TQBitmap expected;
    // EXPECT rather than ASSERT, so a failed peer decode is recorded but the caller still gets a
    // bitmap to compare, and the comparison then fails too.
    EXPECT_TRUE(PeerDecode(file, expected, {"-alpha", "off"})) << file;
    return expected;
}

// One ImageMagick layout: name becomes the test-name suffix, arguments build the picture and coder
// picks the header variant written.
struct ConvertCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* coder;  // ImageMagick's output coder: BMP2 (OS/2 1.x), BMP3 (Windows 3), BMP
};

class BmpFromImageMagick : public testing::TestWithParam<ConvertCase> {};

// Every coder's output is read under the key BMP, so the reader must tell the OS/2 1.x and Windows
// headers apart from the file itself.
TEST_P(BmpFromImageMagick, DecodesLikeImageMagick) {
    const ConvertCase& c = GetParam();
    TempDir dir;
    const std::string file = WriteWithConvert(dir, "picture.bmp", c.arguments, c.coder);
    TQBitmap image;
    ASSERT_EQ(ReadWithKey(file, "BMP", image), kReadOk);
    EXPECT_EQ(FirstDifference(PeerColours(file), image), "");
}

// gtest needs each name to be unique and made only of letters, digits and underscores, since the
// lambda turns it into the test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BmpFromImageMagick,
    testing::Values(
        ConvertCase{"Windows1Bit", Plasma(37, 23, {"-monochrome"}), "BMP3:"},
        ConvertCase{"Windows4Bit", Plasma(37, 23, {"-colors", "12"}), "BMP3:"},
        ConvertCase{"Windows8Bit", Plasma(37, 23, {"-colors", "200", "-compress", "none"}),
                    "BMP3:"},
        ConvertCase{"Windows8BitFewColours", Plasma(37, 23, {"-colors", "40", "-compress", "none"}),
                    "BMP3:"},
        ConvertCase{"Windows24Bit", Plasma(37, 23), "BMP3:"},
        ConvertCase{"Windows32BitAlphaIgnored",
                    With(Plasma(37, 23, kTranslucent), {"-define", "bmp3:alpha=true"}), "BMP3:"},
        ConvertCase{"WindowsRle8OddWidth", Plasma(37, 23, {"-colors", "200", "-compress", "RLE"}),
                    "BMP3:"},
        ConvertCase{"WindowsRle8FewColours", Plasma(64, 9, {"-colors", "3", "-compress", "RLE"}),
                    "BMP3:"},
        ConvertCase{"Os2Version1_1Bit", Plasma(37, 23, {"-monochrome"}), "BMP2:"},
        ConvertCase{"Os2Version1_4Bit", Plasma(37, 23, {"-colors", "12"}), "BMP2:"},
        ConvertCase{"Os2Version1_8Bit", Plasma(37, 23, {"-colors", "200"}), "BMP2:"},
        ConvertCase{"Os2Version1_24Bit", Plasma(37, 23), "BMP2:"},
        ConvertCase{"Version5_565", Plasma(37, 23, {"-define", "bmp:subtype=RGB565"}), "BMP:"},
        ConvertCase{"Version5_555", Plasma(37, 23, {"-define", "bmp:subtype=RGB555"}), "BMP:"},
        ConvertCase{"Version5_24Bit", Plasma(37, 23), "BMP:"},
        ConvertCase{"Version5BitFields32AlphaIgnored", Plasma(37, 23, kTranslucent), "BMP:"}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// netpbm writes Windows and OS/2 1.x bitmaps; its own bmptopnm is the judge.
TEST(BmpFromNetpbm, DecodesLikeBmptopnm) {
    // Three sources cover the depths: a full-colour PPM for 24 bits, a 12-colour PPM for the 4-
    // and 8-bit palettes, and a monochrome PBM for 1 bit.
    TempDir dir;
    const std::string colour = WriteWithConvert(dir, "colour.ppm", Plasma(37, 23, {"-depth", "8"}));
    const std::string few = WriteWithConvert(dir, "few.ppm", Plasma(37, 23, {"-colors", "12"}));
    const std::string mono = WriteWithConvert(dir, "mono.pbm", Plasma(37, 23, {"-monochrome"}));
    struct Case {
        const char* name;
        std::vector<std::string> command;
    };
    const Case cases[] = {
        {"windows1.bmp", {"ppmtobmp", "-windows", mono}},
        {"windows4.bmp", {"ppmtobmp", "-windows", "-bpp=4", few}},
        {"windows8.bmp", {"ppmtobmp", "-windows", "-bpp=8", few}},
        {"windows24.bmp", {"ppmtobmp", "-windows", colour}},
        {"os2_1.bmp", {"ppmtobmp", "-os2", mono}},
        {"os2_4.bmp", {"ppmtobmp", "-os2", "-bpp=4", few}},
        {"os2_8.bmp", {"ppmtobmp", "-os2", "-bpp=8", few}},
        {"os2_24.bmp", {"ppmtobmp", "-os2", colour}},
    };
    for (const Case& c : cases) {
        const std::string file = WriteWithNetpbm(dir, c.name, c.command);
        TQBitmap expected, image;
        // ASSERT inside the loop ends the whole test at the first case whose peer decode or read
        // fails; the name is streamed to show which.
        ASSERT_TRUE(NetpbmDecode("bmptopnm", file, expected)) << c.name;
        ASSERT_EQ(ReadWithKey(file, "BMP", image), kReadOk) << c.name;
        EXPECT_EQ(FirstDifference(expected, image), "") << c.name;
    }
}

// ---- Layouts built here from the published format ----------------------------------------

struct BitmapParts {
    // bitsPerPixel is written as one byte at offset 14, so it must stay below 256.
    int width = 0, height = 0, bitsPerPixel = 8;
    // The BMP compression code: 0 none, 1 RLE8, 2 RLE4, 3 bit fields.
    std::uint32_t compression = 0;
    // 40 is the Windows 3 header; the size also decides which optional fields BuildBitmap fills
    // in.
    std::uint32_t infoSize = 40;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    Bytes masks;                         // written after a 40-byte header
    Bytes pixels;
};

// A Windows (40 bytes and more) or OS/2 2.x (16 to 64 bytes) bitmap.
Bytes BuildBitmap(const BitmapParts& parts) {
    // The header starts zero-filled, so any field the chosen size leaves out reads as 0.
    Bytes info(parts.infoSize, 0);
    PutField32(info, 0, parts.infoSize);
    PutField32(info, 4, std::uint32_t(parts.width));
    PutField32(info, 8, std::uint32_t(parts.height));
    // Colour planes, always 1.
    info[12] = 1;
    info[14] = std::uint8_t(parts.bitsPerPixel);
    // Fields are written only if the header reaches them: at 16 bytes there is no compression,
    // image size or colour count, so compression stays none.
    if (parts.infoSize >= 20) PutField32(info, 16, parts.compression);
    if (parts.infoSize >= 24) PutField32(info, 20, std::uint32_t(parts.pixels.size()));
    // The colour count lets the reader size the palette from the header rather than from the gap
    // before the pixels.
    if (parts.infoSize >= 36) PutField32(info, 32, std::uint32_t(parts.palette.size()));
    Bytes palette;
    for (std::uint32_t colour : parts.palette)
        palette.insert(palette.end(), {std::uint8_t(colour), std::uint8_t(colour >> 8),
                                       std::uint8_t(colour >> 16), 0});
    // Pixels start after the 14-byte file header, the info header, masks and palette; the 64-byte
    // OS/2 case below gives 14 + 64 + 0 + 8 = 86.
    const std::uint32_t offset =
        std::uint32_t(14 + info.size() + parts.masks.size() + palette.size());
    // File header: signature, file size at 2, four reserved zero bytes, pixel offset at 10.
    Bytes file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutField32(file, 2, offset + std::uint32_t(parts.pixels.size()));
    PutField32(file, 10, offset);
    // std::as_const makes all four pointers const Bytes*, one type, as the braced list needs; info
    // and palette are non-const locals while parts is const.
    for (const Bytes* part :
         {&std::as_const(info), &parts.masks, &std::as_const(palette), &parts.pixels})
        file.insert(file.end(), part->begin(), part->end());
    return file;
}

// The rows of a plain bitmap (as ImageMagick wrote it), bottom row first, each padded.
struct PlainRows {
    std::size_t offset, stride;
    int height;
};
// Reads the fixed offsets of a Windows 3 header with positive height. Rows are padded to 4 bytes:
// 37 pixels at 24 bits give (888 + 31) / 32 * 4 = 112 bytes, at 8 bits (296 + 31) / 32 * 4 = 40.
PlainRows RowsOf(const Bytes& bitmap) {
    const int width = int(Field32(bitmap, 18));
    // Only the low byte of the bit count is read, which holds every depth used here.
    const int bits = bitmap[28];
    return {Field32(bitmap, 10), std::size_t((width * bits + 31) / 32 * 4),
            int(Field32(bitmap, 22))};
}

// A negative height stores the top row first; built by reversing the rows of ImageMagick's
// bottom-up files (24 and 8 bits).
TEST(BmpFixtures, TopDownRowsAreNotFlipped) {
    // Once at the default 24 bits and once as an uncompressed 8-bit palette picture.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{},
          std::vector<std::string>{"-colors", "200", "-compress", "none"}}) {
        TempDir dir;
        const std::string source =
            WriteWithConvert(dir, "bottom_up.bmp", Plasma(37, 23, options), "BMP3:");
        const Bytes bytes = ReadWholeFile(source);
        const PlainRows rows = RowsOf(bytes);
        Bytes flipped = bytes;
        // Row r moves to slot height - 1 - r, so with 23 rows the bottom row 0 lands in slot 22;
        // header and palette are kept from the copy.
        for (int r = 0; r < rows.height; ++r)
            std::copy_n(bytes.begin() + std::ptrdiff_t(rows.offset + r * rows.stride), rows.stride,
                        flipped.begin() +
                            std::ptrdiff_t(rows.offset + (rows.height - 1 - r) * rows.stride));
        // The cast stores the negative height in two's complement, which marks the rows as top row
        // first.
        PutField32(flipped, 22, std::uint32_t(-rows.height));
        const std::string topDown = dir.Write("top_down.bmp", flipped);
        TQBitmap image;
        ASSERT_EQ(ReadWithKey(topDown, "BMP", image), kReadOk);
        // Matching the source's decode as well catches a flip that the reader and the peer might
        // share on the top-down file.
        EXPECT_EQ(FirstDifference(PeerColours(topDown), image), "") << int(bytes[28]) << " bits";
        EXPECT_EQ(FirstDifference(PeerColours(source), image), "") << int(bytes[28]) << " bits";
    }
}

// RLE4 from a 4-bit picture: each row as runs of equal pixel pairs and literal stretches, so
// that both packet kinds and odd lengths occur.
Bytes EncodeRle4(const Bytes& bitmap) {
    // Nibbles are taken high half first, as in the plain 4-bit rows that RowsOf locates.
    const PlainRows rows = RowsOf(bitmap);
    const int width = int(Field32(bitmap, 18));
    Bytes packed;
    for (int r = 0; r < rows.height; ++r) {
        const auto nibble = [&](int x) {
            const std::uint8_t byte = bitmap[rows.offset + std::size_t(r) * rows.stride + x / 2];
            return x % 2 == 0 ? byte >> 4 : byte & 15;
        };
        int x = 0;
        while (x < width) {
            // A run is capped at 255 pixels, the most one count byte can hold.
            int run = 1;
            while (x + run < width && run < 255 && nibble(x + run) == nibble(x)) ++run;
            // Runs of three or more, and any last one or two pixels, become encoded runs, since an
            // absolute count below 3 would be read as an escape. Colour times 17 repeats the
            // nibble in both halves: 5 gives 0x55.
            if (run >= 3 || width - x < 3) {
                packed.insert(packed.end(), {std::uint8_t(run), std::uint8_t(nibble(x) * 17)});
                x += run;
                continue;
            }
            // Literals of up to 9 pixels produce odd lengths: 9 nibbles take 5 bytes, padded to 6
            // because each literal must end on a 16-bit boundary.
            const int literal = std::min(width - x, 9);
            packed.insert(packed.end(), {0, std::uint8_t(literal)});
            Bytes nibbles((literal + 1) / 2, 0);
            for (int i = 0; i < literal; ++i)
                nibbles[i / 2] |= std::uint8_t(nibble(x + i) << (i % 2 == 0 ? 4 : 0));
            if (nibbles.size() % 2) nibbles.push_back(0);
            packed.insert(packed.end(), nibbles.begin(), nibbles.end());
            x += literal;
        }
        // 0,0 ends the row; after the last row 0,1 ends the picture.
        packed.insert(packed.end(), {0, 0});
    }
    packed.insert(packed.end(), {0, 1});
    return packed;
}

// Re-encodes ImageMagick's plain 4-bit file as RLE4 and checks the result against both files' peer
// decodes.
TEST(BmpFixtures, Rle4DecodesLikeImageMagick) {
    TempDir dir;
    const std::string plain =
        WriteWithConvert(dir, "plain.bmp", Plasma(37, 23, {"-colors", "9"}), "BMP3:");
    const Bytes bytes = ReadWholeFile(plain);
    // Nine colours are expected to make ImageMagick write 4 bits; the assert stops the test if it
    // chose another depth.
    ASSERT_EQ(bytes[28], 4);
    // Header and palette are kept unchanged up to the pixel offset, which is unchanged as well.
    Bytes rle(bytes.begin(), bytes.begin() + Field32(bytes, 10));
    const Bytes packed = EncodeRle4(bytes);
    rle.insert(rle.end(), packed.begin(), packed.end());
    PutField32(rle, 2, std::uint32_t(rle.size()));
    // Offset 30 is compression (2, RLE4), offset 34 the packed data size, and offset 2 the new
    // file size.
    PutField32(rle, 30, 2);
    PutField32(rle, 34, std::uint32_t(packed.size()));
    const std::string file = dir.Write("rle4.bmp", rle);
    TQBitmap image;
    ASSERT_EQ(ReadWithKey(file, "RL4", image), kReadOk);
    EXPECT_EQ(FirstDifference(PeerColours(file), image), "");
    EXPECT_EQ(FirstDifference(PeerColours(plain), image), "");
}

// Escapes that leave pixels out: a delta and rows ended early. The pixels no command reaches
// take colour 0, as ImageMagick shows them.
TEST(BmpFixtures, RunLengthSkipsTakeColourZero) {
    // Traced: 2,1 paints x 0-1 of the bottom row (y 3) green; 0,2,2,1 moves 2 right and 1 up, so x
    // 2-3 of y 3 stay colour 0 (red) and 3,2 paints x 4-6 of y 2 blue; 0,0 ends rows, 0,3 is a
    // literal of 1,2,1 padded by 0, and 0,1 ends the picture.
    BitmapParts parts;
    parts.width = 8;
    parts.height = 4;
    parts.compression = 1;
    parts.palette = {0xFF0000, 0x00FF00, 0x0000FF};
    parts.pixels = {2, 1, 0, 2, 2, 1, 3, 2, 0, 0, 0, 3, 1, 2, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
    TempDir dir;
    const std::string file = dir.Write("skips.bmp", BuildBitmap(parts));
    TQBitmap image;
    ASSERT_EQ(ReadWithKey(file, "RL8", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 3), 0xFF00FF00u);
    EXPECT_EQ(image.GetPixel(2, 3), 0xFFFF0000u);
    EXPECT_EQ(image.GetPixel(4, 2), 0xFF0000FFu);
    EXPECT_EQ(FirstDifference(PeerColours(file), image), "");

    // Ending the picture early leaves the rows above in colour 0 too (ImageMagick shows the
    // same but reports the file as damaged).
    parts.pixels = {8, 1, 0, 1};
    ASSERT_EQ(ReadBytesWithKey(BuildBitmap(parts), "RL8", image), kReadOk);
    EXPECT_EQ(image.GetPixel(5, 3), 0xFF00FF00u);
    EXPECT_EQ(image.GetPixel(5, 0), 0xFFFF0000u);
}

TEST(BmpFixtures, RunsPastTheRightEdgeAreCut) {
    BitmapParts parts;
    parts.width = 3;
    parts.height = 2;
    parts.compression = 1;
    parts.palette = {0x000000, 0x112233, 0x445566};
    // A run of 200 on the bottom row, a literal of 5 on the top one.
    parts.pixels = {200, 1, 0, 0, 0, 5, 2, 2, 2, 2, 2, 0, 0, 1};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(BuildBitmap(parts), "BMP", image), kReadOk);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(image.GetPixel(x, 1), 0xFF112233u) << x;
        EXPECT_EQ(image.GetPixel(x, 0), 0xFF445566u) << x;
    }
}

// Headers no peer writes: OS/2 2.x (64 bytes, or cut short at 16), and masks wider than 8
// bits, whose top 8 bits are kept.
TEST(BmpFixtures, OtherHeadersAndMasks) {
    BitmapParts os2;
    os2.width = 2;
    os2.height = 1;
    // A 64-byte header at 8 bits: one row of two pixels padded to 4 bytes.
    os2.infoSize = 64;
    os2.palette = {0x102030, 0x405060};
    os2.pixels = {0, 1, 0, 0};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(BuildBitmap(os2), "BMP", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.GetPixel(1, 0), 0xFF405060u);
    // At 16 bytes the header gives no colour count; the two entries still sit between header and
    // pixel offset.
    os2.infoSize = 16;
    ASSERT_EQ(ReadBytesWithKey(BuildBitmap(os2), "BMP", image), kReadOk);
    EXPECT_EQ(image.GetPixel(1, 0), 0xFF405060u);

    BitmapParts wide;
    wide.width = 2;
    wide.height = 1;
    wide.bitsPerPixel = 32;
    wide.compression = 3;
    // Masks 0x3FF00000, 0x000FFC00 and 0x000003FF: ten bits each for red, green and blue.
    wide.masks = {0, 0, 0xF0, 0x3F, 0, 0xFC, 0x0F, 0, 0xFF, 0x03, 0, 0};
    wide.pixels = {0xFF, 0xFF, 0xFF, 0x3F, 3, 0x08, 0, 0x20};  // 10-10-10: all ones; 512, 2, 3
    ASSERT_EQ(ReadBytesWithKey(BuildBitmap(wide), "BMP", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFFFFFFFFu);
    // Only the top 8 of each 10 bits are kept: red 512 >> 2 = 128, while green 2 and blue 3 shift
    // to 0.
    EXPECT_EQ(image.GetPixel(1, 0), PackARGB(128, 0, 0, 255));

    // Two bits per pixel (Windows CE), which no peer here reads or writes.
    BitmapParts twoBit;
    twoBit.width = 5;
    twoBit.height = 1;
    twoBit.bitsPerPixel = 2;
    twoBit.palette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
    // A 5-pixel row takes 10 bits, padded to 4 bytes; byte 0 holds indices 0, 1, 2, 3 and the top
    // two bits of byte 1 hold index 1 for x 4.
    twoBit.pixels = {0b00011011, 0b01000000, 0, 0};
    ASSERT_EQ(ReadBytesWithKey(BuildBitmap(twoBit), "BMP", image), kReadOk);
    const TPixel expected[] = {0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFF0000FFu};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(image.GetPixel(x, 0), expected[x]) << x;
}

struct FailureCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    ReadResult expected;
};

// The source is a 24-bit Windows 3 file, so offsets 14, 18, 22, 28 and 30 are header size, width,
// height, bit count and compression. Broken structure gives kReadCannotOpen; a sound header with
// an encoding the reader does not handle gives kReadUnsupportedSubformat.
TEST(BmpFailures, HeaderFaultsGiveTheirCodes) {
    TempDir dir;
    const Bytes good = ReadWholeFile(WriteWithConvert(dir, "good.bmp", Plasma(16, 8), "BMP3:"));
    const FailureCase cases[] = {
        {"no signature", [](Bytes& b) { b[0] = 'X'; }, kReadCannotOpen},
        {"OS/2 bitmap array", [](Bytes& b) { b[1] = 'A'; }, kReadCannotOpen},
        {"header size 11", [](Bytes& b) { PutField32(b, 14, 11); }, kReadCannotOpen},
        {"header past the file", [](Bytes& b) { PutField32(b, 14, 100000); }, kReadCannotOpen},
        {"width 0", [](Bytes& b) { PutField32(b, 18, 0); }, kReadCannotOpen},
        {"negative width", [](Bytes& b) { PutField32(b, 18, std::uint32_t(-16)); },
         kReadCannotOpen},
        {"height 0", [](Bytes& b) { PutField32(b, 22, 0); }, kReadCannotOpen},
        {"3 bits per pixel", [](Bytes& b) { b[28] = 3; }, kReadCannotOpen},
        {"RLE8 at 24 bits", [](Bytes& b) { b[30] = 1; }, kReadCannotOpen},
        {"64 bits per pixel", [](Bytes& b) { b[28] = 64; }, kReadUnsupportedSubformat},
        {"embedded JPEG", [](Bytes& b) { b[30] = 4; }, kReadUnsupportedSubformat},
        {"embedded PNG", [](Bytes& b) { b[30] = 5; }, kReadUnsupportedSubformat},
        {"CMYK", [](Bytes& b) { b[30] = 11; }, kReadUnsupportedSubformat},
        {"30000 x 30000 in a small file",
         [](Bytes& b) {
             PutField32(b, 18, 30000);
             PutField32(b, 22, 30000);
         },
         kReadCannotOpen},
    };
    for (const FailureCase& c : cases) {
        // Each case damages its own copy, so faults never accumulate between cases.
        Bytes bytes = good;
        c.damage(bytes);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(bytes, "BMP", image), c.expected) << c.name;
    }
}

TEST(BmpFailures, TruncatedFilesKeepTheRowsTheyHold) {
    TempDir dir;
    // Windows 3 and OS/2 1.x headers, each at 24 bits and with a 12-colour palette, cut at half
    // the file and 7 bytes before its end.
    for (const char* coder : {"BMP3:", "BMP2:"}) {
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{}, std::vector<std::string>{"-colors", "12"}}) {
            const Bytes bytes =
                ReadWholeFile(WriteWithConvert(dir, "whole.bmp", Plasma(37, 23, options), coder));
            // Half the file, and the last few pixels of the top row.
            for (std::size_t keep : {bytes.size() / 2, bytes.size() - 7})
                EXPECT_EQ(CheckTruncatedDecode(bytes, "BMP", keep), "") << coder << " " << keep;
        }
    }
    // A run-length file cut short shows colour 0 where its data is missing.
    const Bytes rle = ReadWholeFile(WriteWithConvert(
        dir, "rle.bmp", Plasma(37, 23, {"-colors", "200", "-compress", "RLE"}), "BMP3:"));
    // With a 40-byte header and no masks the palette starts at 54, entry 0 stored blue, green, red
    // at 54 to 56.
    const TPixel colourZero = PackARGB(rle[56], rle[55], rle[54], 255);
    EXPECT_EQ(CheckTruncatedDecode(rle, "BMP", rle.size() - 200, colourZero), "");
}

// ---- The keys and the two disguised variants ---------------------------------------------

TEST(BmpKeys, RunLengthBitmapUnderTheKeyRle) {
    TempDir dir;
    const std::string bmp = WriteWithConvert(
        dir, "source.bmp", Plasma(37, 23, {"-colors", "200", "-compress", "RLE"}), "BMP3:");
    const std::string rle = dir.Write("picture.rle", ReadWholeFile(bmp));
    TQBitmap image;
    ReadDetails details;
    // An empty key leaves the choice to ReadImage; the route check requires the table reader, and
    // the colours must match the bitmap's.
    ASSERT_EQ(ReadImage(rle, "", image, &details), kReadOk);
    EXPECT_EQ(details.route, ReadRoute::TableReader);
    EXPECT_EQ(FirstDifference(PeerColours(bmp), image), "");
}

TEST(BmpKeys, OzbHoldsABitmapAfterFourBytes) {
    TempDir dir;
    const std::string bmp = WriteWithConvert(dir, "source.bmp", Plasma(37, 23), "BMP3:");
    // OZB is a bitmap behind the four bytes OZB!, so the BM signature sits at offset 4.
    Bytes ozb = {'O', 'Z', 'B', '!'};
    const Bytes bytes = ReadWholeFile(bmp);
    ozb.insert(ozb.end(), bytes.begin(), bytes.end());
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(ozb, "OZB", image), kReadOk);
    EXPECT_EQ(FirstDifference(PeerColours(bmp), image), "");
    // Without the four bytes the signature is not where it should be.
    EXPECT_EQ(ReadBytesWithKey(bytes, "OZB", image), kReadCannotOpen);
}

TEST(BmpKeys, WzlScramblesOnlyTheFirst256Bytes) {
    TempDir dir;
    const std::string bmp = WriteWithConvert(dir, "source.bmp", Plasma(37, 23), "BMP3:");
    const Bytes bytes = ReadWholeFile(bmp);
    // Over 1000 bytes ensures pixel data lies past the scrambled block and is read as stored.
    ASSERT_GT(bytes.size(), 1000u);
    Bytes wzl = bytes;
    // XOR with 0x0D is its own inverse, so one pass scrambles what the reader's pass restores.
    for (std::size_t i = 0; i < 256; ++i) wzl[i] ^= 0x0D;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(wzl, "WZL", image), kReadOk);
    EXPECT_EQ(FirstDifference(PeerColours(bmp), image), "");
    // A plain bitmap is not a WZL file.
    EXPECT_EQ(ReadBytesWithKey(bytes, "WZL", image), kReadCannotOpen);
}

TEST(BmpKeys, WzlShorterThanItsScrambledBlockGives2) {
    TempDir dir;
    Bytes small = ReadWholeFile(WriteWithConvert(dir, "small.bmp", Plasma(4, 4), "BMP3:"));
    // The whole file, signature included, lies inside the 256-byte block; the assert confirms
    // ImageMagick kept the file that small.
    ASSERT_LT(small.size(), 256u);
    for (std::uint8_t& b : small) b ^= 0x0D;
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(small, "WZL", image), kReadCannotOpen);
}

}  // namespace
