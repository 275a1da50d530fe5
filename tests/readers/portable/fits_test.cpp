// FITS pictures written by netpbm and ImageMagick, grey and colour, 8 and 16 bits a sample,
// must give back the 8-bit picture they were made from; hand-built
// headers pin where the data starts, the scaling and the refused layouts.
#include "readers/portable/fits.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

// Flips a picture top to bottom: row y of the result is row Height-1-y of the input, so for a
// height of 5, row 0 takes row 4. The netpbm cases below expect their source flipped like this.
TQBitmap UpsideDown(const TQBitmap& picture) {
    return Raster(picture.Width(), picture.Height(),
                  [&](int x, int y) { return picture.GetPixel(x, picture.Height() - 1 - y); });
}

// The first stored row is the bottom one, as ImageMagick writes and reads it. netpbm stores the
// top row first and reads it so, which shows its files upside down here as in ImageMagick.
TEST(Fits, PeerFilesGiveTheSourceBack) {
    TempDir dir;
    const std::string colour = WriteSource(dir, "source.ppm", 9, 5);
    // The grey picture is made from the colour source, so both expectations come from one 9x5
    // plasma.
    const std::string grey = WriteWithNetpbm(dir, "grey.pgm", {"ppmtopgm", colour});
    struct Case {
        const char* name;
        std::string file;
        TQBitmap expected;
    };
    // Every file is written once, before any read. The ImageMagick files must match their source
    // as it is. The netpbm files must match it upside down.
    const Case cases[] = {
        {"ImageMagick 16-bit colour", WriteWithConvert(dir, "im.fits", {colour, "-depth", "16"}),
         SourceRaster(colour)},
        {"ImageMagick 16-bit grey", WriteWithConvert(dir, "img.fits", {grey, "-depth", "16"}),
         SourceRaster(grey)},
        {"ImageMagick 8-bit grey", WriteWithConvert(dir, "img8.fits", {grey, "-depth", "8"}),
         SourceRaster(grey)},
        {"netpbm grey", WriteWithNetpbm(dir, "grey.fits", {"pnmtofits", grey}),
         UpsideDown(SourceRaster(grey))},
        {"netpbm colour planes", WriteWithNetpbm(dir, "colour.fits", {"pnmtofits", colour}),
         UpsideDown(SourceRaster(colour))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every one of the three keys must read every file alike; the ASSERT stops at the first
        // key that fails to read.
        for (const char* key : {"FTS", "FITS", "FIT"}) {
            TQBitmap image;
            ASSERT_EQ(ReadWithKey(c.file, key, image), kReadOk) << key;
            EXPECT_EQ(FirstDifference(c.expected, image), "") << key;
        }
    }
}

// Header cards padded to 80 characters, then blank cards up to the 2880-byte block.
Bytes Cards(const std::vector<std::string>& cards) {
    std::string text;
    // Each card is padded with spaces to 80 columns, the width of one FITS card.
    for (const std::string& card : cards) text += card + std::string(80 - card.size(), ' ');
    text += "END" + std::string(77, ' ');
    // Rounds the length up to whole 2880-byte blocks of 36 cards. Six cards (480 bytes) become
    // 2880. Forty-six cards (3680 bytes) become 5760.
    text.resize((text.size() + 2879) / 2880 * 2880, ' ');
    return Text(text);
}

// The name is padded to 8 columns, then "= ", and the value is right-aligned to end at column 30.
// For example, Card("BITPIX", "8") is "BITPIX  = " followed by 19 spaces and "8".
std::string Card(const std::string& name, const std::string& value) {
    return name + std::string(8 - name.size(), ' ') + "= " + std::string(20 - value.size(), ' ') +
           value;
}

TEST(Fits, HeaderDecidesDataAndScaling) {
    struct Case {
        const char* name;
        std::vector<std::string> cards;
        Bytes data;
        TQBitmap expected;
    };
    const std::vector<std::string> grey8 = {Card("SIMPLE", "T"), Card("BITPIX", "8"),
                                            Card("NAXIS", "2"), Card("NAXIS1", "2"),
                                            Card("NAXIS2", "2")};
    std::vector<std::string> long8 = grey8;
    // Forty HISTORY cards push the header past one 36-card block, so the data must be found at
    // byte 5760, not at 2880.
    for (int i = 0; i < 40; ++i) long8.push_back("HISTORY a header longer than one block");
    std::vector<std::string> extended = grey8;
    // EXTEND goes at index 3, between NAXIS and NAXIS1, so the reader must keep reading cards past
    // it.
    extended.insert(extended.begin() + 3, Card("EXTEND", "T"));
    std::vector<std::string> scaled = grey8;
    // The value carries a trailing "/ doubled" comment and an E exponent; the BZERO card uses a D
    // exponent.
    scaled.push_back(Card("BSCALE", "2.0E0") + " / doubled");
    scaled.push_back(Card("BZERO", "1.0D1"));
    std::vector<std::string> signed16 = grey8;
    // Replacing BITPIX makes each sample two bytes, so four samples need eight data bytes.
    signed16[1] = Card("BITPIX", "16");
    // Rows are stored bottom first.
    const auto twoByTwo = [](int topLeft, int topRight, int bottomLeft, int bottomRight) {
        // The arguments name screen positions, where y 0 is the top row, whatever the order of
        // storage.
        return Raster(2, 2, [=](int x, int y) {
            return Grey(y == 0 ? (x == 0 ? topLeft : topRight)
                               : (x == 0 ? bottomLeft : bottomRight));
        });
    };
    // Worked values: with BSCALE 2 and BZERO 10, the stored bottom row 1, 2 gives 12, 14, and the
    // top row gives 120*2+10=250 and 200*2+10=410, clamped to 255. In the 16-bit case the stored
    // bottom words 0xFFFB (-5) and 0x1234 give 0 and 0x12. The top words 0x7FFF and 0x00FF give
    // their high bytes 127 and 0.
    const Case cases[] = {
        {"bottom row first", grey8, {1, 2, 3, 4}, twoByTwo(3, 4, 1, 2)},
        {"header of two blocks", long8, {1, 2, 3, 4}, twoByTwo(3, 4, 1, 2)},
        {"an EXTEND card does not end the header", extended, {1, 2, 3, 4}, twoByTwo(3, 4, 1, 2)},
        {"scale and zero, clamped", scaled, {1, 2, 120, 200}, twoByTwo(250, 255, 12, 14)},
        {"signed words, high byte",
         signed16,
         {0xFF, 0xFB, 0x12, 0x34, 0x7F, 0xFF, 0x00, 0xFF},
         twoByTwo(127, 0, 0, 0x12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        // The data bytes follow the padded header directly, with nothing between them.
        ASSERT_EQ(ReadBytesWithKey(Cards(c.cards) + c.data, "FITS", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

TEST(Fits, RefusedLayouts) {
    const std::vector<std::string> grey8 = {Card("SIMPLE", "T"), Card("BITPIX", "8"),
                                            Card("NAXIS", "2"), Card("NAXIS1", "2"),
                                            Card("NAXIS2", "2")};
    // Returns a copy of the valid grey8 header with the card at index `at` replaced. Each refused
    // case therefore differs from a readable file in one card only.
    const auto with = [&](std::size_t at, const std::string& card) {
        std::vector<std::string> cards = grey8;
        cards[at] = card;
        return cards;
    };
    struct Case {
        const char* name;
        Bytes file;
        ReadResult result;
    };
    // NAXIS 3 with an NAXIS3 of 2 makes two 2x2 planes, which is why the case supplies 8 data
    // bytes.
    std::vector<std::string> twoPlanes = with(2, Card("NAXIS", "3"));
    twoPlanes.push_back(Card("NAXIS3", "2"));
    // Layouts the reader understands but does not decode (float samples, one axis, several planes)
    // expect kReadUnsupportedSubformat. A missing SIMPLE, a header of blank cards with no END, and
    // a zero width expect kReadCannotOpen.
    const Case cases[] = {
        {"floats", Cards(with(1, Card("BITPIX", "-32"))) + Bytes(16), kReadUnsupportedSubformat},
        {"one axis", Cards(with(2, Card("NAXIS", "1"))) + Bytes(4), kReadUnsupportedSubformat},
        {"two planes", Cards(twoPlanes) + Bytes(8), kReadUnsupportedSubformat},
        {"no SIMPLE", Cards(with(0, Card("PLAIN", "T"))) + Bytes(4), kReadCannotOpen},
        {"no END", Text(std::string(80 * 5, ' ')) + Bytes(4), kReadCannotOpen},
        {"width 0", Cards(with(3, Card("NAXIS1", "0"))) + Bytes(4), kReadCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, "FITS", image), c.result);
    }
}

}  // namespace
