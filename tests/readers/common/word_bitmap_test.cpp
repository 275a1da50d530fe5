// The word bitmap of "PIC" and "ICN" files: bit order, word-aligned rows, the skipped block,
// and the header faults.
#include "readers/common/word_bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The word is little-endian: low byte first.
void PutWord(Bytes& bytes, unsigned value) {
    bytes.push_back(std::uint8_t(value));
    bytes.push_back(std::uint8_t(value >> 8));
}

// Builds six signature bytes and then seven words: two fillers, width, height, another filler, and
// the 32-bit length of the skipped block (low word first). After those come the skipped block
// itself and the rows.
Bytes WordBitmap(unsigned width, unsigned height, const Bytes& extra, const Bytes& rows,
                 std::uint32_t extraLength) {
    Bytes bytes = {0x50, 0x49, 0x43, 0xDC, 0x30, 0x30};
    PutWord(bytes, 0xAAAA);
    PutWord(bytes, 0xBBBB);
    PutWord(bytes, width);
    PutWord(bytes, height);
    PutWord(bytes, 0xCCCC);
    PutWord(bytes, extraLength & 0xFFFF);
    PutWord(bytes, extraLength >> 16);
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

// Here the claimed skip length is the size of `extra`. The five-argument form lets a test claim a
// different length.
Bytes WordBitmap(unsigned width, unsigned height, const Bytes& extra, const Bytes& rows) {
    return WordBitmap(width, height, extra, rows, std::uint32_t(extra.size()));
}

// Width 18 takes two words (four bytes) a row; bit 0 of each byte is its leftmost pixel.
TEST(WordBitmap, BitZeroLeftmostInWordAlignedRows) {
    // Set bits are black. Pixel 15 is bit 7 of byte 1 and pixel 17 is bit 1 of byte 2. Byte 3
    // holds pixels 24 to 31, which lie past the width and only pad the row.
    const Bytes rows = {0x01, 0x80, 0x02, 0xFF,   // row 0: pixels 0, 15 and 17 black
                        0xFE, 0x7F, 0xFD, 0x00};  // row 1: the opposite
    TQBitmap image;
    ASSERT_EQ(DecodeWordBitmap(WordBitmap(18, 2, {9, 9, 9}, rows), image), kReadOk);
    ASSERT_EQ(image.Width(), 18);
    ASSERT_EQ(image.Height(), 2);
    for (int x = 0; x < 18; ++x) {
        const bool black = x == 0 || x == 15 || x == 17;
        EXPECT_EQ(image.GetPixel(x, 0), black ? kOpaqueBlack : kOpaqueWhite) << x;
        EXPECT_EQ(image.GetPixel(x, 1), black ? kOpaqueWhite : kOpaqueBlack) << x;
    }
}

TEST(WordBitmap, HeaderFaultsAndShortFiles) {
    struct Case {
        const char* name;
        Bytes bytes;
        ReadResult expected;
    };
    const Bytes black(8, 0xFF);
    Bytes wrongSignature = WordBitmap(16, 1, {}, black);
    // Changing 0xDC to 0xDD breaks the signature.
    wrongSignature[3] = 0xDD;
    const Bytes signatureOnly = {0x50, 0x49, 0x43, 0xDC, 0x30, 0x30};
    // Widths and heights above 3000 give `kReadTooBig`. A file too short for its rows, or a skip
    // length past its end, is still read.
    const Case cases[] = {
        {"no signature", wrongSignature, kReadCannotOpen},
        {"width 3001", WordBitmap(3001, 1, {}, black), kReadTooBig},
        {"height 3001", WordBitmap(16, 3001, {}, black), kReadTooBig},
        {"width 0", WordBitmap(0, 1, {}, black), kReadCannotOpen},
        {"width 3000 cut short", WordBitmap(3000, 2, {}, black), kReadOk},
        {"skipped length past the file", WordBitmap(16, 2, {}, black, 0xFFFFFFFF), kReadOk},
        {"signature only", signatureOnly, kReadCannotOpen},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(DecodeWordBitmap(c.bytes, image), c.expected) << c.name;
    }

    // Rows the file no longer holds are white.
    TQBitmap image;
    // At width 16, a row is one word, which is two bytes. The three bytes fill row 0 and the left
    // half of row 1, and row 2 gets no data at all.
    ASSERT_EQ(DecodeWordBitmap(WordBitmap(16, 3, {}, {0xFF, 0xFF, 0xFF}), image), kReadOk);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(image.GetPixel(x, 0), kOpaqueBlack) << x;
        EXPECT_EQ(image.GetPixel(x, 1), x < 8 ? kOpaqueBlack : kOpaqueWhite) << x;
        EXPECT_EQ(image.GetPixel(x, 2), kOpaqueWhite) << x;
    }
}

}  // namespace
