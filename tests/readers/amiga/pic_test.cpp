// The "PIC" chooser: each of its four layouts reaches its decoder, by size first, then by
// signature.
#include "readers/amiga/pic.h"

#include <gtest/gtest.h>

#include <random>

#include "readers/common/word_bitmap.h"
#include "tests/readers/amiga/iff_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace iff_fixtures;

// This writes little-endian, low byte first, unlike the big-endian PutBig16 of the interchange
// fixtures.
void PutWord(Bytes& bytes, std::size_t at, unsigned value) {
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

// A fixed seed gives the same bytes on each run; each byte is the low byte of one 32-bit draw.
Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

// A 32000-byte file is the 640 x 400 two-colour screen even when it starts like an
// interchange file or a word bitmap.
TEST(PicKey, ThirtyTwoThousandBytesAreTheTwoColourScreen) {
    // The three starts are an interchange FORM, the six signature bytes the word-bitmap test uses,
    // and nothing at all. Size is checked first, so all three must decode as the screen.
    for (const Bytes& start :
         {Bytes{'F', 'O', 'R', 'M'}, Bytes{0x50, 0x49, 0x43, 0xDC, 0x30, 0x30}, Bytes{}}) {
        Bytes screen = RandomBytes(32000, 4);
        std::copy(start.begin(), start.end(), screen.begin());
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(screen, "PIC", image), kReadOk);
        ASSERT_EQ(image.Width(), 640);
        ASSERT_EQ(image.Height(), 400);
        // Rows 0, 1 and 399 cover the first row, the step to the next row and the last row.
        for (int y : {0, 1, 399})
            for (int x = 0; x < 640; ++x) {
                // A row is 640 / 8 = 80 bytes, with the leftmost pixel in the top bit. For
                // example, x = 10 reads byte y × 80 + 1 and tests its 0x20 bit. A set bit is
                // black.
                const bool set =
                    (screen[std::size_t(y) * 80 + std::size_t(x / 8)] << (x % 8)) & 0x80;
                ASSERT_EQ(image.GetPixel(x, y), set ? kOpaqueBlack : kOpaqueWhite)
                    << x << ", " << y;
            }
    }
}

// The word bitmap comes out exactly as the shared decoder (which "ICN" files use) gives it.
TEST(PicKey, WordBitmapAsTheSharedDecoderGivesIt) {
    // The file is 20 header bytes, then 3 bytes to skip, then 5 rows of 4 bytes, since width 27
    // needs two 16-bit words a row.
    Bytes file = RandomBytes(20 + 3 + 4 * 5, 6);
    const Bytes signature = {0x50, 0x49, 0x43, 0xDC, 0x30, 0x30};
    std::copy(signature.begin(), signature.end(), file.begin());
    PutWord(file, 10, 27);  // width: two words a row
    PutWord(file, 12, 5);
    PutWord(file, 16, 3);  // three bytes to skip
    PutWord(file, 18, 0);
    TQBitmap fromPic, shared;
    ASSERT_EQ(ReadBytesWithKey(file, "PIC", fromPic), kReadOk);
    // The shared decoder run on the same bytes gives the reference picture.
    ASSERT_EQ(DecodeWordBitmap(file, shared), kReadOk);
    ASSERT_EQ(fromPic.Width(), 27);
    EXPECT_EQ(FirstDifference(shared, fromPic), "");

    // Width 3001 gives kReadTooBig, a result of its own rather than kReadCannotOpen.
    PutWord(file, 10, 3001);
    EXPECT_EQ(ReadBytesWithKey(file, "PIC", fromPic), kReadTooBig);
}

// This builds a 76-byte random header with the width at 0, the height at 2 and the identifier at
// 54, all little-endian, followed by one grey level per pixel.
Bytes GreyPicture(unsigned width, unsigned height, unsigned identifier, const Bytes& levels) {
    Bytes file = RandomBytes(76, 8);
    PutWord(file, 0, width);
    PutWord(file, 2, height);
    PutWord(file, 54, identifier);
    file.insert(file.end(), levels.begin(), levels.end());
    return file;
}

TEST(PicKey, GreyPictureWithItsIdentifier) {
    const Bytes levels = RandomBytes(7 * 3, 9);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(GreyPicture(7, 3, 12345, levels), "PIC", image), kReadOk);
    ASSERT_EQ(image.Width(), 7);
    ASSERT_EQ(image.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            const std::uint8_t level = levels[std::size_t(y) * 7 + std::size_t(x)];
            EXPECT_EQ(image.GetPixel(x, y), PackARGB(level, level, level, 255)) << x << ", " << y;
        }

    // An identifier one off from 12345 is refused.
    EXPECT_EQ(ReadBytesWithKey(GreyPicture(7, 3, 12346, levels), "PIC", image), kReadCannotOpen);
    // A size of 60000 x 60000, a zero width and a 3-byte file are refused as well.
    EXPECT_EQ(ReadBytesWithKey(GreyPicture(60000, 60000, 12345, levels), "PIC", image),
              kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(GreyPicture(0, 3, 12345, levels), "PIC", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes{1, 2, 3}, "PIC", image), kReadCannotOpen);
    // Cut short, the picture keeps what it holds.
    EXPECT_EQ(CheckTruncatedDecode(GreyPicture(7, 3, 12345, levels), "PIC", 76 + 10), "");
}

// A true-colour file from ppmtoilbm read through the PIC key must match the same file read through
// the ILBM key. A non-picture form still reaches the interchange reader and gives unsupported
// subformat, not cannot-open.
TEST(PicKey, InterchangeFilesGoToTheIffReader) {
    TempDir dir;
    const std::string colour = WriteWithConvert(dir, "plasma.ppm", Plasma(24, 9, {"-depth", "8"}));
    const std::string file = WriteWithNetpbm(dir, "plasma.pic", {"ppmtoilbm", "-24force", colour});
    TQBitmap fromPic, fromIlbm;
    ASSERT_EQ(ReadWithKey(file, "PIC", fromPic), kReadOk);
    ASSERT_EQ(ReadWithKey(file, "ILBM", fromIlbm), kReadOk);
    EXPECT_EQ(FirstDifference(fromIlbm, fromPic), "");
    EXPECT_EQ(ReadBytesWithKey(Form("8SVX", {}), "PIC", fromPic), kReadUnsupportedSubformat);
}

}  // namespace
