// Two-colour layouts, encoded here from the index picture at each key's offset, row pitch and
// byte order; the decode must show bit 0 and bit 1 in the key's colours.
#include "readers/atari8/two_colour.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/readers/atari8/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace atari8_reference;

struct Case {
    const char* key;
    std::size_t size;
    int width, height;
    std::size_t data;
    TPixel clear, set;
};

// The index picture as rows of bits.
Bytes PictureRows(int width, int height) {
    return PatternRows(width, height, 1);
}

TQBitmap Expected(const Case& c) {
    return Raster(c.width, c.height,
                  [&](int x, int y) { return Pattern(x, y, 2) ? c.set : c.clear; });
}

// The picture stored as 8 x 8 characters, 32 to a row, each its eight lines in turn.
Bytes AsCharacters(const Bytes& rows) {
    Bytes characters(rows.size());
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t column = 0; column < 32; ++column)
            for (std::size_t line = 0; line < 8; ++line)
                characters[(row * 32 + column) * 8 + line] = rows[(row * 8 + line) * 32 + column];
    return characters;
}

// The "SXS" order: glyph byte p holds the picture's byte number (bit 3 of p) + 2 x (bits 5-8)
// + 32 x (bits 0-2) + 256 x (bit 4) + 512 x (bit 9).
Bytes AsSxs(const Bytes& rows) {
    Bytes stored(rows.size());
    for (std::size_t p = 0; p < stored.size(); ++p)
        stored[p] = rows[((p >> 3) & 1) + ((p >> 5) & 15) * 2 + (p & 7) * 32 +
                         ((p >> 4) & 1) * 256 + ((p >> 9) & 1) * 512];
    return stored;
}

Bytes FileWith(std::size_t size, std::size_t at, const Bytes& part, std::uint32_t seed) {
    Bytes file = RandomBytes(size, seed);
    Put(file, at, part);
    return file;
}

TEST(AtariTwoColour, EveryKeyDecodesTheIndexPicture) {
    const Case cases[] = {
        {"GR8", 7680, 320, 192, 0, kBlack, kWhite}, {"DRG", 6400, 320, 160, 0, kBlack, kWhite},
        {"FNT", 1024, 256, 32, 0, kBlack, kWhite},  {"FNT", 1030, 256, 32, 0, kBlack, kWhite},
        {"SXS", 1030, 256, 32, 6, kBlack, kWhite},  {"KFX", 420, 56, 60, 0, kBlack, kWhite},
        {"MAX", 6154, 256, 192, 5, kBlack, kWhite}, {"P41", 6155, 256, 192, 5, kBlack, kWhite},
    };
    std::uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.size) + " bytes");
        Bytes stored = PictureRows(c.width, c.height);
        if (std::string(c.key) == "FNT") stored = AsCharacters(stored);
        if (std::string(c.key) == "SXS") stored = AsSxs(stored);
        const Bytes file = FileWith(c.size, c.data, stored, seed++);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(Expected(c), image), "");
    }
}

TEST(AtariTwoColour, SizesOutsideTheAcceptedOnesGive2) {
    const struct {
        const char* key;
        std::size_t size;
    } refused[] = {{"GR8", 7679}, {"GR8", 7681}, {"GR8", 7683}, {"DRG", 6399},
                   {"DRG", 6401}, {"FNT", 1023}, {"FNT", 1031}, {"SXS", 1029},
                   {"SXS", 1031}, {"KFX", 419},  {"KFX", 421},  {"MAX", 6155},
                   {"P41", 6154}, {"SKP", 7679}, {"SKP", 7681}, {"CPR", 0}};
    for (const auto& c : refused) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Bytes(c.size, 0x02), c.key, image), kReadCannotOpen)
            << c.key << " of " << c.size << " bytes";
    }
}

// The byte after the screen chooses a grey from bits 1-3 for clear bits; set bits are white on
// the four darker greys and black on the four lighter ones.
TEST(AtariTwoColour, Gr8ColourByteChoosesGreyAndInk) {
    const struct {
        std::uint8_t colour;
        TPixel clear, set;
    } cases[] = {
        {0x00, kBlack, kWhite},  // the plain picture
        {0x06, Grey(0x90), kWhite}, {0x08, Grey(0xB0), kBlack},
        {0x0F, Grey(0xEC), kBlack},  // a low nibble beyond the ramp's eight greys
        {0xF1, kBlack, kWhite},      // bit 0 and the high nibble do not count
    };
    Bytes file = FileWith(7682, 0, PictureRows(320, 192), 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.colour));
        file[7680] = c.colour;
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "GR8", image), kReadOk);
        EXPECT_EQ(FirstDifference(Expected({"GR8", 7682, 320, 192, 0, c.clear, c.set}), image), "");
    }
}

// Each pixel shows the odd-numbered bit (counted from the picture's first bit, the highest of
// byte 0) at or before it; pixel 0 shows 0.
TEST(AtariTwoColour, SkpPixelsShowTheOddBitAtOrBeforeThem) {
    Bytes file = RandomBytes(7680, 21);
    file[0] = 0x40;
    file[1] = 0x00;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "SKP", image), kReadOk);
    const auto bit = [&](std::size_t n) { return (file[n / 8] >> (7 - n % 8)) & 1; };
    EXPECT_EQ(FirstDifference(Raster(320, 192,
                                     [&](int x, int y) {
                                         const std::size_t n =
                                             std::size_t(y) * 320 + std::size_t(x);
                                         const std::size_t odd = n % 2 ? n : (n == 0 ? 0 : n - 1);
                                         return n > 0 && bit(odd) ? kWhite : kBlack;
                                     }),
                              image),
              "");
    // 40 then 00: pixels 0-2 of the first byte are 0, 1, 1; the second byte's pixel 0 is 0.
    EXPECT_EQ(image.GetPixel(0, 0), kBlack);
    EXPECT_EQ(image.GetPixel(1, 0), kWhite);
    EXPECT_EQ(image.GetPixel(2, 0), kWhite);
    EXPECT_EQ(image.GetPixel(8, 0), kBlack);
}

// Runs of three or more become repeats, everything else copies; lengths over 127 take the
// word forms.
Bytes PackCpr(const Bytes& plain) {
    Bytes packed;
    std::size_t i = 0;
    while (i < plain.size()) {
        std::size_t run = 1;
        while (i + run < plain.size() && plain[i + run] == plain[i]) ++run;
        if (run >= 3) {
            if (run > 127)
                packed.insert(packed.end(), {0x00, std::uint8_t(run >> 8), std::uint8_t(run)});
            else
                packed.push_back(std::uint8_t(run));
            packed.push_back(plain[i]);
            i += run;
            continue;
        }
        std::size_t copy = 0;
        while (i + copy < plain.size() && copy < 200) {
            const std::size_t at = i + copy;
            if (at + 2 < plain.size() && plain[at] == plain[at + 1] && plain[at] == plain[at + 2])
                break;
            ++copy;
        }
        if (copy > 127)
            packed.insert(packed.end(), {0x80, std::uint8_t(copy >> 8), std::uint8_t(copy)});
        else
            packed.push_back(std::uint8_t(0x80 | copy));
        packed.insert(packed.end(), plain.begin() + std::ptrdiff_t(i),
                      plain.begin() + std::ptrdiff_t(i + copy));
        i += copy;
    }
    return packed;
}

Bytes CprFile(const Bytes& screen) {
    Bytes file = {0x02};
    const Bytes packed = PackCpr(screen);
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

TEST(AtariTwoColour, CprUnpacksToTheScreenBlackOnWhite) {
    Bytes screen = PictureRows(320, 192);
    std::fill(screen.begin() + 1000, screen.begin() + 2000, 0x00);
    std::fill(screen.begin() + 3000, screen.begin() + 3010, 0xFF);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(CprFile(screen), "CPR", image), kReadOk);
    const TQBitmap expected = Raster(320, 192, [&](int x, int y) {
        return (screen[std::size_t(y * 40 + x / 8)] >> (7 - x % 8)) & 1 ? kBlack : kWhite;
    });
    EXPECT_EQ(FirstDifference(expected, image), "");

    // An unpacked screen of any other length, a wrong signature, or a length running past
    // the screen give 2.
    Bytes shorter(screen.begin(), screen.end() - 1);
    EXPECT_EQ(ReadBytesWithKey(CprFile(shorter), "CPR", image), kReadCannotOpen);
    Bytes longer = screen;
    longer.push_back(0x5A);
    EXPECT_EQ(ReadBytesWithKey(CprFile(longer), "CPR", image), kReadCannotOpen);
    Bytes unsigned_ = CprFile(screen);
    unsigned_[0] = 0x03;
    EXPECT_EQ(ReadBytesWithKey(unsigned_, "CPR", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes{0x02, 0x80, 0xFF, 0xFF, 0x00}, "CPR", image), kReadCannotOpen);
}

}  // namespace
