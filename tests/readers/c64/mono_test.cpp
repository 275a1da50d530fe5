// One-colour Commodore pictures and the "ART" size chooser, built byte by byte here and
// compared with the pixels the tests work out from the same bytes.
#include "readers/c64/mono.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/readers/c64/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace c64_reference;

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kLightGrey = 0xFFCCCCCC;

bool BitSet(const Bytes& bytes, std::size_t rowAt, int x) {
    return (bytes[rowAt + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
}

void PutWord(Bytes& bytes, unsigned value, bool bigEndian) {
    const std::uint8_t low = std::uint8_t(value), high = std::uint8_t(value >> 8);
    bytes.insert(bytes.end(), bigEndian ? std::initializer_list<std::uint8_t>{high, low}
                                        : std::initializer_list<std::uint8_t>{low, high});
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(C64Art, SizeChoosesTheLayout) {
    TQBitmap image;
    // 32512 bytes are an Atari ST screen; 3206 bytes go to the Atari 8-bit reader, which wants
    // byte 0 to be 7.
    ASSERT_EQ(ReadBytesWithKey(RandomBytes(32512, 1), "ART", image), kReadOk);
    EXPECT_EQ(image.Width(), 320);
    Bytes atari = RandomBytes(3206, 2);
    atari[0] = 7;
    ASSERT_EQ(ReadBytesWithKey(atari, "ART", image), kReadOk);
    EXPECT_EQ(image.Width(), 160);
    atari[0] = 0;
    EXPECT_EQ(ReadBytesWithKey(atari, "ART", image), kReadCannotOpen);
    ASSERT_EQ(ReadBytesWithKey(RandomBytes(9003, 3), "ART", image), kReadOk);
    EXPECT_EQ(image.Width(), 320);
}

// Rows of ceiling(width / 8) bytes padded to an even count; set bits white on black.
TEST(C64Art, MonochromeRowsArePaddedToEvenLengths) {
    struct Case {
        int width, height;
        std::size_t rowBytes;
    };
    for (const Case c : {Case{13, 3, 2}, Case{17, 4, 4}, Case{8, 5, 2}, Case{1, 1, 2}}) {
        SCOPED_TRACE(c.width);
        Bytes file;
        for (unsigned word : {0u, unsigned(c.width), 0u, unsigned(c.height)})
            PutWord(file, word, false);
        file = Concat(file, RandomBytes(c.rowBytes * std::size_t(c.height), 60));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "ART", image), kReadOk);
        EXPECT_EQ(FirstDifference(Raster(c.width, c.height,
                                         [&](int x, int y) {
                                             return BitSet(file, 8 + std::size_t(y) * c.rowBytes, x)
                                                        ? kWhite
                                                        : kBlack;
                                         }),
                                  image),
                  "");
        file.pop_back();
        EXPECT_EQ(ReadBytesWithKey(file, "ART", image), kReadCannotOpen);
    }
}

// 9B, a count and a value make a run; the page is stored in 8 x 8 character cells.
Bytes PackPagefox(const Bytes& plain, bool wordCount) {
    Bytes packed;
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t run = 1;
        while (i + run < plain.size() && plain[i + run] == plain[i] && run < 255) ++run;
        if (run >= 5 || plain[i] == 0x9B) {
            packed.push_back(0x9B);
            if (wordCount)
                PutWord(packed, unsigned(run), false);
            else
                packed.push_back(std::uint8_t(run));
            packed.push_back(plain[i]);
            i += run;
        } else {
            packed.push_back(plain[i++]);
        }
    }
    return packed;
}

TQBitmap PagefoxModel(const Bytes& cells, int width, int height) {
    return Raster(width, height, [&](int x, int y) {
        const std::size_t at = std::size_t(y % 8 + x / 8 * 8 + y / 8 * width);
        const std::uint8_t byte = at < cells.size() ? cells[at] : 0;
        return (byte >> (7 - x % 8)) & 1 ? kBlack : kWhite;
    });
}

TEST(C64Pagefox, FixedPagesUnpackIntoCharacterCells) {
    struct Case {
        char kind;
        int width, height;
    };
    for (const Case c : {Case{'B', 320, 200}, Case{'G', 640, 400}}) {
        SCOPED_TRACE(c.kind);
        Bytes cells = RandomBytes(std::size_t(c.width * c.height / 8), 61);
        std::fill(cells.begin() + 100, cells.begin() + 1000, 0x9B);
        const Bytes file = Concat({std::uint8_t(c.kind)}, PackPagefox(cells, true));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "PG", image), kReadOk);
        EXPECT_EQ(FirstDifference(PagefoxModel(cells, c.width, c.height), image), "");
    }
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(Bytes{'X', 0, 0}, "BIN", image), kReadCannotOpen);
}

// "P" pages give their size in cells and skip rows x 4 + 2 bytes; a run count of 0 is 256.
TEST(C64Pagefox, CustomPageRunOfCountZeroRepeats256Times) {
    const int rows = 4, columns = 10;
    Bytes file = {'P', rows, columns};
    file.insert(file.end(), rows * 4 + 2, 0x9B);  // skipped, though it looks like a run
    file.insert(file.end(), {0x9B, 0x00, 0xFF});
    file.insert(file.end(), 64, 0x00);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "GB", image), kReadOk);
    Bytes cells(256, 0xFF);
    cells.resize(320, 0x00);
    EXPECT_EQ(FirstDifference(PagefoxModel(cells, columns * 8, rows * 8), image), "");
    // Byte 255 is the last of the run, byte 256 the first after it.
    EXPECT_EQ(image.GetPixel(15, 31), kBlack);
    EXPECT_EQ(image.GetPixel(16, 24), kWhite);
}

// A page larger than the 65000-byte buffer: runs are cut at the buffer, the rest is white.
TEST(C64Pagefox, PagesBeyondTheBufferAreWhite) {
    Bytes file = {'P', 255, 255};
    file.insert(file.end(), 255 * 4 + 2, 0x00);
    for (int i = 0; i < 600; ++i) file.insert(file.end(), {0x9B, 0x00, 0xFF});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "BS", image), kReadOk);
    ASSERT_EQ(image.Width(), 2040);
    EXPECT_EQ(image.GetPixel(0, 0), kBlack);
    EXPECT_EQ(image.GetPixel(2039, 2039), kWhite);
    EXPECT_EQ(ReadBytesWithKey(Bytes{'P', 0, 10}, "PG", image), kReadCannotOpen);
}

// w + 2 columns, h rows of ceiling(width / 8) bytes; set bits black on light grey.
TEST(C64GephardHires, RowsOfBitsOnLightGrey) {
    for (const int width : {16, 10}) {
        SCOPED_TRACE(width);
        const int height = 3;
        const std::size_t rowBytes = std::size_t(width + 7) / 8;
        Bytes file;
        PutWord(file, unsigned(width - 2), false);
        file.push_back(height);
        file = Concat(file, RandomBytes(rowBytes * height, 62));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "GHG", image), kReadOk);
        EXPECT_EQ(FirstDifference(Raster(width, height,
                                         [&](int x, int y) {
                                             return BitSet(file, 3 + std::size_t(y) * rowBytes, x)
                                                        ? kBlack
                                                        : kLightGrey;
                                         }),
                                  image),
                  "");
        file.push_back(0);
        EXPECT_EQ(ReadBytesWithKey(file, "GHG", image), kReadCannotOpen);
    }
}

// 1188 bytes are always the 96 x 99 bitmap, even when the data could be a Dr Halo picture.
TEST(C64Cut, Exactly1188BytesIsA96By99Bitmap) {
    Bytes file = RandomBytes(1188, 63);
    file[0] = 0x00;  // a Dr Halo header would start here
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "CUT", image), kReadOk);
    EXPECT_EQ(FirstDifference(Raster(96, 99,
                                     [&](int x, int y) {
                                         return BitSet(file, std::size_t(y) * 12, x) ? kWhite
                                                                                     : kBlack;
                                     }),
                              image),
              "");
    // Other sizes go to the Dr Halo reader, whose header needs a zero word at 4.
    file.pop_back();
    file[4] = 1;
    EXPECT_EQ(ReadBytesWithKey(file, "CUT", image), kReadCannotOpen);
}

Bytes VdcFile(int width, int height, const Bytes& rows) {
    Bytes file = {0x42, 0x4D, 0xCB, 0x00};
    PutWord(file, unsigned(width), true);
    PutWord(file, unsigned(height), true);
    return Concat(file, rows);
}

TEST(C128VdcBitmap, SignedFilesDecodeUnderVbmAndBm) {
    const Bytes rows = RandomBytes(3 * 5, 64);
    const Bytes file = VdcFile(24, 5, rows);
    const TQBitmap expected = Raster(
        24, 5, [&](int x, int y) { return BitSet(rows, std::size_t(y) * 3, x) ? kBlack : kWhite; });
    for (const char* key : {"VBM", "BM"}) {
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, key, image), kReadOk) << key;
        EXPECT_EQ(FirstDifference(expected, image), "") << key;
    }
    TQBitmap image;
    Bytes damaged = file;
    damaged[2] = 0xCC;
    EXPECT_EQ(ReadBytesWithKey(damaged, "VBM", image), kReadCannotOpen);
}

// Big-endian words whose bit 0 is the leftmost pixel; the row is ceiling(width / 16) words.
TEST(C64WordBitmap, BmWithoutTheVdcSignatureReadsWords) {
    const int width = 20, height = 3;
    Bytes file = {0x21, 0x21};
    PutWord(file, width, true);
    PutWord(file, height, true);
    const Bytes rows = RandomBytes(4 * height, 65);
    file = Concat(file, rows);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "BM", image), kReadOk);
    EXPECT_EQ(FirstDifference(Raster(width, height,
                                     [&](int x, int y) {
                                         const std::size_t at = std::size_t(y * 4 + x / 16 * 2);
                                         const unsigned word = rows[at] << 8 | rows[at + 1];
                                         return (word >> (x % 16)) & 1 ? kBlack : kWhite;
                                     }),
                              image),
              "");
    file[1] = 0x22;
    EXPECT_EQ(ReadBytesWithKey(file, "BM", image), kReadCannotOpen);
}

// Headers that ask for far more pixels than the file could hold are refused before any
// raster is made.
// A width that is not a multiple of 8 still takes whole bytes a row, as the VBM writer stores
// it; the bits past the width are not drawn.
TEST(C128VdcBitmap, PartialBytesEndEachRow) {
    const Bytes rows = {0xFF, 0x80, 0x00, 0x7F};  // two rows of 9 pixels, two bytes each
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(VdcFile(9, 2, rows), "VBM", image), kReadOk);
    ASSERT_EQ(image.Width(), 9);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(image.GetPixel(x, 0), 0xFF000000u) << x;
    for (int x = 0; x < 9; ++x) EXPECT_EQ(image.GetPixel(x, 1), 0xFFFFFFFFu) << x;
}

TEST(C128VdcBitmap, HeadersBeyondWhatTheFileHoldsGive2) {
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(VdcFile(65535, 65535, {}), "VBM", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes{0x21, 0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0}, "BM", image),
              kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(VdcFile(0, 10, {}), "VBM", image), kReadCannotOpen);
}

}  // namespace
