// The plain Commodore 64 layouts, one case per key: a file of the accepted size is filled with
// random blocks, and the picture must be the one the tests' own model draws from the blocks
// at that key's offsets; sizes just outside the accepted range give 2.
#include "readers/c64/layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/readers/c64/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace c64_reference;

// How a case finds its colour memory: kBlock reads a 1000-byte block at the colour offset,
// kOneByte repeats the single byte at that offset over all 1000 cells, and kNone uses zero
// everywhere, as ExpectedBlocks applies it.
enum class ColourKind : std::uint8_t { kBlock, kOneByte, kNone };

// One key's accepted file sizes, both ends inclusive, and the offsets of its blocks counted from
// the start of the file; colour is ignored when colourKind is kNone.
struct MulticolourCase {
    const char* key;
    std::size_t minSize, maxSize;
    std::size_t bitmap, screen;
    ColourKind colourKind;
    std::size_t colour, background;
};

// A minSize equal to maxSize means the key takes exactly that size. For KOA, the 8000 bitmap bytes
// at 2 end at 8002 where the 1000 screen bytes start, colour follows at 9002, and the background
// is the last byte, 10002 of a 10003-byte file.
const MulticolourCase kMulticolourCases[] = {
    {"KOA", 10003, 10003, 2, 8002, ColourKind::kBlock, 9002, 10002},
    {"KLA", 10003, 10003, 2, 8002, ColourKind::kBlock, 9002, 10002},
    {"A64", 10242, 10242, 2, 8194, ColourKind::kBlock, 9218, 10241},
    {"CDU", 10277, 10277, 275, 8275, ColourKind::kBlock, 9275, 10275},
    {"CHE", 19432, 50000, 2, 16898, ColourKind::kBlock, 18434, 20479},
    {"CWG", 10007, 10007, 2, 8002, ColourKind::kBlock, 9002, 10003},
    {"DOL", 10242, 10242, 2050, 1026, ColourKind::kBlock, 2, 2026},
    {"DRZ", 10051, 10051, 2050, 1026, ColourKind::kBlock, 2, 10050},
    {"FPT", 10004, 10004, 2, 8002, ColourKind::kBlock, 9002, 10003},
    {"GIG", 10003, 10003, 2, 8002, ColourKind::kBlock, 9002, 10002},
    {"IPT", 10003, 10003, 2, 8002, ColourKind::kBlock, 9002, 10002},
    {"ISM", 10218, 10218, 1026, 9218, ColourKind::kBlock, 2, 10217},
    {"MIL", 10022, 10022, 2022, 22, ColourKind::kBlock, 1022, 2022},
    {"OCP", 10018, 10018, 2, 8002, ColourKind::kBlock, 9018, 9003},
    {"P64", 10050, 10050, 2050, 1026, ColourKind::kBlock, 2, 2049},
    {"PI", 10242, 10242, 2, 8194, ColourKind::kBlock, 9218, 8066},
    {"PMG", 9000, 12000, 116, 8308, ColourKind::kOneByte, 8119, 8116},
    {"RP", 9000, 12000, 1026, 2, ColourKind::kBlock, 9218, 9217},
    {"RPM", 10003, 10003, 2, 8002, ColourKind::kBlock, 9002, 10002},
    {"SAR", 10000, 12000, 1026, 2, ColourKind::kNone, 0, 1010},
};

// The model's MulticolourAt is given the offsets in bitmap, screen, colour, background order, and
// then colour memory is replaced for keys without a colour block; for PMG, the byte at 8119 is
// repeated over all 1000 cells.
Multicolour ExpectedBlocks(const MulticolourCase& c, const Bytes& file) {
    Multicolour block = MulticolourAt(file, c.bitmap, c.screen, c.colour, c.background);
    if (c.colourKind == ColourKind::kOneByte) block.colour.assign(1000, file[c.colour]);
    if (c.colourKind == ColourKind::kNone) block.colour.assign(1000, 0);
    return block;
}

// Only the two ends of the range are tried, and just one size when they are equal, so CHE is tried
// at 19432 and at 50000.
std::vector<std::size_t> AcceptedSizes(std::size_t minSize, std::size_t maxSize) {
    std::vector<std::size_t> sizes = {minSize};
    if (maxSize != minSize) sizes.push_back(maxSize);
    return sizes;
}

// The seed grows with every file, so each key and size is given different random content to
// decode.
TEST(C64MulticolourLayouts, EveryKeyDecodesItsBlocksAtItsOffsets) {
    std::uint32_t seed = 1;
    for (const MulticolourCase& c : kMulticolourCases) {
        for (std::size_t size : AcceptedSizes(c.minSize, c.maxSize)) {
            // The trace names the key and size, so a failed pixel comparison points to its case.
            SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(size) + " bytes");
            const Bytes file = RandomBytes(size, seed++);
            TQBitmap image;
            ASSERT_EQ(ReadBytesWithKey(file, c.key, image), kReadOk);
            EXPECT_EQ(FirstDifference(MulticolourRaster(ExpectedBlocks(c, file)), image), "");
        }
    }
}

// Every minSize in the table is at least 9000, so minSize - 1 cannot wrap around.
TEST(C64MulticolourLayouts, EveryKeyRefusesSizesOutsideItsRange) {
    for (const MulticolourCase& c : kMulticolourCases) {
        for (std::size_t size : {c.minSize - 1, c.maxSize + 1}) {
            TQBitmap image;
            EXPECT_EQ(ReadBytesWithKey(RandomBytes(size, 7), c.key, image), kReadCannotOpen)
                << c.key << " of " << size << " bytes";
        }
    }
}

// Koala's exact size checked against both of its neighbours, with the expected code chosen per
// size.
TEST(C64MulticolourLayouts, KoalaTakesExactly10003Bytes) {
    for (std::size_t size : {10002u, 10003u, 10004u}) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(RandomBytes(size, 3), "KOA", image),
                  size == 10003 ? kReadOk : kReadCannotOpen)
            << size;
    }
}

// Short CHE files end before the background byte at 20479: their background is black.
TEST(C64MulticolourLayouts, CheWithoutItsBackgroundByteUsesBlack) {
    // The test depends on CHE being entry 4 of the table; the ASSERT_STREQ stops it if the table
    // is reordered.
    const MulticolourCase& che = kMulticolourCases[4];
    ASSERT_STREQ(che.key, "CHE");
    // Sizes of 19432 and 20479 end before index 20479 exists, while 20480 is the first size that
    // holds it.
    for (std::size_t size : {19432u, 20479u, 20480u}) {
        SCOPED_TRACE(size);
        Bytes file = RandomBytes(size, 11);
        Multicolour expected = ExpectedBlocks(che, file);
        // Only the background is overridden; the other blocks still come from the file as
        // ExpectedBlocks reads them.
        if (size <= 20479) expected.background = 0;
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "CHE", image), kReadOk);
        EXPECT_EQ(FirstDifference(MulticolourRaster(expected), image), "");
    }
}

// FPT files are 10004 bytes and keep their background in the last one.
TEST(C64MulticolourLayouts, FptBackgroundIsTheLastByte) {
    // With a zero bitmap every pair is 00, so the background byte alone decides every pixel.
    Bytes file(10004, 0);  // an empty bitmap: every pixel is background
    file[10003] = 0x07;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "FPT", image), kReadOk);
    // Colour(7) is the model's palette entry for index 7; the corners stand for the whole 320 x
    // 200 picture.
    EXPECT_EQ(image.GetPixel(0, 0), Colour(7));
    EXPECT_EQ(image.GetPixel(319, 199), Colour(7));
}

// hasScreen false means the layout has no screen block, and the test then gives every cell the
// screen byte 0x01; inverted flips the RGB channels of the model picture.
struct HiresCase {
    const char* key;
    std::size_t minSize, maxSize;
    std::size_t bitmap;
    bool hasScreen;
    std::size_t screen;
    bool inverted;
};

// ART appears three times with one exact size each, because ART chooses its layout by file size;
// all three give the screen at 8002.
const HiresCase kHiresCases[] = {
    {"DD", 9218, 9218, 1026, true, 2, false},  {"HED", 9218, 9218, 2, true, 8194, false},
    {"IPH", 9002, 9002, 2, true, 8002, false}, {"ISH", 9194, 9194, 2, true, 8194, false},
    {"GCD", 8002, 10000, 2, false, 0, false},  {"HIR", 8002, 8002, 2, false, 0, false},
    {"HBM", 8002, 8002, 2, false, 0, false},   {"GIH", 8002, 8002, 2, false, 0, false},
    {"FGS", 8002, 8002, 2, false, 0, false},   {"HPI", 8002, 8002, 2, false, 0, true},
    {"ART", 9002, 9002, 2, true, 8002, false}, {"ART", 9003, 9003, 2, true, 8002, false},
    {"ART", 9009, 9009, 2, true, 8002, false},
};

TEST(C64HiresLayouts, EveryKeyDecodesItsBlocksAtItsOffsets) {
    std::uint32_t seed = 100;
    for (const HiresCase& c : kHiresCases) {
        for (std::size_t size : AcceptedSizes(c.minSize, c.maxSize)) {
            SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(size) + " bytes");
            const Bytes file = RandomBytes(size, seed++);
            // In a screen byte the high nibble colours set bits and the low nibble clear bits, so
            // 0x01 draws black on white.
            const Hires block = {Slice(file, c.bitmap, 8000),
                                 c.hasScreen ? Slice(file, c.screen, 1000) : Bytes(1000, 0x01)};
            TQBitmap expected = HiresRaster(block);
            // XOR with 0x00FFFFFF flips red, green and blue and leaves the alpha byte as it is.
            if (c.inverted)
                for (std::size_t i = 0; i < expected.PixelCount(); ++i)
                    expected.Bits()[i] ^= 0x00FFFFFF;
            TQBitmap image;
            ASSERT_EQ(ReadBytesWithKey(file, c.key, image), kReadOk);
            EXPECT_EQ(FirstDifference(expected, image), "");
        }
    }
}

TEST(C64HiresLayouts, EveryKeyRefusesSizesOutsideItsRange) {
    for (const HiresCase& c : kHiresCases) {
        // Only ART is skipped, since a size just outside one ART entry can still be accepted as
        // another layout.
        if (std::string(c.key) == "ART") continue;  // other sizes are other ART layouts
        for (std::size_t size : {c.minSize - 1, c.maxSize + 1}) {
            TQBitmap image;
            EXPECT_EQ(ReadBytesWithKey(RandomBytes(size, 9), c.key, image), kReadCannotOpen)
                << c.key << " of " << size << " bytes";
        }
    }
}

// Without a screen every cell is black on white, the top-left one included; HPI shows the
// same picture inverted, alpha kept.
TEST(C64HiresLayouts, PicturesWithoutScreenAreBlackOnWhiteAndHpiInverts) {
    Bytes file(8002, 0);
    file[2] = 0x80;      // cell (0, 0), top line: leftmost pixel set
    // Cell (1, 0) starts 8 bytes after cell (0, 0), so 2 + 8 + 1 is its second line, and 0x01
    // there is x = 15, y = 1.
    file[2 + 9] = 0x01;  // cell (1, 0), second line: rightmost pixel set
    TQBitmap hir, hpi;
    ASSERT_EQ(ReadBytesWithKey(file, "HIR", hir), kReadOk);
    ASSERT_EQ(ReadBytesWithKey(file, "HPI", hpi), kReadOk);
    // In HIR set bits are black and clear bits white; HPI shows the reverse at the same two
    // points.
    EXPECT_EQ(hir.GetPixel(0, 0), kOpaqueBlack);
    EXPECT_EQ(hir.GetPixel(1, 0), kOpaqueWhite);
    EXPECT_EQ(hir.GetPixel(15, 1), kOpaqueBlack);
    EXPECT_EQ(hir.GetPixel(14, 1), kOpaqueWhite);
    EXPECT_EQ(hpi.GetPixel(0, 0), kOpaqueWhite);
    EXPECT_EQ(hpi.GetPixel(1, 0), kOpaqueBlack);
    // Sampling every 7th row and every 3rd column spreads the inversion check over the whole 320 x
    // 200 picture.
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 320; x += 3)
            ASSERT_EQ(hpi.GetPixel(x, y), hir.GetPixel(x, y) ^ 0x00FFFFFFu) << x << "," << y;
}

// Random bytes at every size any key of the family looks for, and around it, under every key:
// a result code each time, and a decoded picture is never empty.
TEST(C64Family, RandomFilesOfAnySizeGiveAResultCode) {
    // Packed, interlaced and mono keys are included along with the plain layouts, so each of them
    // meets sizes that are meant for other keys.
    const char* keys[] = {"KOA", "A64", "CDU", "CHE", "CWG", "DOL", "DRZ", "FPT", "ISM", "MIL",
                          "OCP", "P64", "PI",  "PMG", "RP",  "SAR", "DD",  "HED", "IPH", "ISH",
                          "GCD", "HIR", "GIH", "FGS", "HPI", "GG",  "AMI", "JJ",  "DRL", "DLP",
                          "MCI", "ART", "PG",  "GHG", "CUT", "VBM", "BM"};
    // The list mixes tiny sizes, exact sizes of known layouts such as 10003, 18242 and 19434, and
    // their neighbours.
    const std::size_t sizes[] = {1,     2,     3,     7,     8,     9,    16,    17,
                                 1188,  3206,  8001,  8002,  9002,  9218, 10003, 10242,
                                 18242, 19434, 20479, 32512, 50000, 65003};
    std::uint32_t seed = 500;
    for (std::size_t size : sizes) {
        const Bytes file = RandomBytes(size, seed++);
        for (const char* key : keys) {
            TQBitmap image;
            const ReadResult result = ReadBytesWithKey(file, key, image);
            // Every code up to kReadUnsupportedSubformat counts as a result code, which relies on
            // the order of the ReadResult values.
            EXPECT_LE(int(result), int(kReadUnsupportedSubformat)) << key << " " << size;
            if (result == kReadOk) {
                // An accepted file must give at least one pixel.
                EXPECT_GT(image.PixelCount(), 0u) << key << " " << size;
            }
        }
    }
}

}  // namespace
