// Packed Degas pictures, packed here line by line as Degas does: the three resolutions, netpbm's
// reading of a PC1, the palette levels, and files that are short or unpack to too much.
#include "readers/atari_st/degas_packed.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/readers/atari_st/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace st_reference;

// PackBits: runs of two or more as 257 - n and the byte, everything else as literal packets.
Bytes PackBits(const Bytes& plain) {
    // Runs are cut at 128 bytes, so a run header is 255 for 2 bytes and 129 for 128. The literal
    // loop stops before a byte equal to its successor, so that pair starts a run. For example, 05
    // 05 05 07 packs as FE 05 00 07.
    Bytes packed;
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t run = 1;
        while (i + run < plain.size() && run < 128 && plain[i + run] == plain[i]) ++run;
        if (run >= 2) {
            packed.insert(packed.end(), {std::uint8_t(257 - run), plain[i]});
            i += run;
            continue;
        }
        std::size_t literal = 1;
        while (i + literal < plain.size() && literal < 128 &&
               (i + literal + 1 >= plain.size() || plain[i + literal] != plain[i + literal + 1]))
            ++literal;
        packed.push_back(std::uint8_t(literal - 1));
        packed.insert(packed.end(), plain.begin() + std::ptrdiff_t(i),
                      plain.begin() + std::ptrdiff_t(i + literal));
        i += literal;
    }
    return packed;
}

// The mode is the low byte of the file's resolution word.
struct Resolution {
    const char* key;
    std::uint8_t mode;
    int width, height, planes;
};

// Each resolution's planes × width/8 × height comes to 32000 bytes: 4 × 40 × 200, 2 × 80 × 200 and
// 1 × 80 × 400.
constexpr Resolution kLow = {"PC1", 0, 320, 200, 4};
constexpr Resolution kMedium = {"PC2", 1, 640, 200, 2};
constexpr Resolution kHigh = {"PC3", 2, 640, 400, 1};

int Index(const Resolution& resolution, int x, int y) {
    return Pattern(x, y, 1 << resolution.planes);
}

// A whole file: the resolution word 80 0r, the palette, every plane line packed on its own,
// and 32 bytes of colour-cycling data.
Bytes PackedFile(const Resolution& resolution, const std::vector<std::uint16_t>& palette) {
    Bytes file = {0x80, resolution.mode};
    const Bytes words = WordsBE(palette);
    file.insert(file.end(), words.begin(), words.end());
    const Bytes lines = LinePlanes([&](int x, int y) { return Index(resolution, x, y); },
                                   resolution.width, resolution.height, resolution.planes);
    const std::size_t lineBytes = std::size_t(resolution.width / 8);
    // Lines are 40 bytes in low resolution and 80 otherwise. Packing each line separately keeps
    // every packet inside one plane line.
    for (std::size_t at = 0; at < lines.size(); at += lineBytes) {
        const Bytes packed = PackBits(Bytes(lines.begin() + std::ptrdiff_t(at),
                                            lines.begin() + std::ptrdiff_t(at + lineBytes)));
        file.insert(file.end(), packed.begin(), packed.end());
    }
    // The test at the end of this file removes these 32 trailing bytes to place extra packed data
    // before them.
    file.insert(file.end(), 32, 0x77);
    return file;
}

TQBitmap Expected(const Resolution& resolution, const std::vector<std::uint16_t>& palette,
                  const int (&levels)[8]) {
    std::vector<TPixel> colours;
    for (std::uint16_t word : palette) colours.push_back(StWordColour(word, levels));
    return Coloured([&](int x, int y) { return Index(resolution, x, y); }, resolution.width,
                    resolution.height, colours);
}

TEST(AtariStPackedDegas, EveryResolutionUnpacksToItsLinePlanes) {
    const struct {
        Resolution resolution;
        const int (&levels)[8];
    } cases[] = {{kLow, kPlain}, {kMedium, kPlain}, {kHigh, kRounded}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution.key);
        const std::vector<std::uint16_t> palette = SomePaletteWords(c.resolution.mode);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(PackedFile(c.resolution, palette), c.resolution.key, image),
                  kReadOk);
        EXPECT_EQ(FirstDifference(Expected(c.resolution, palette, c.levels), image), "");
    }
}

TEST(AtariStPackedDegas, Pc1DecodesAsNetpbmReadsIt) {
    TempDir dir;
    const std::string file = dir.Write("x.pc1", PackedFile(kLow, SomePaletteWords(3)));
    TQBitmap expected, image;
    // The expectation is netpbm's pc1toppm output read at plain levels, so the two decoders must
    // agree pixel for pixel.
    ASSERT_TRUE(
        ReadLevelPpm(WriteWithNetpbm(dir, "back.ppm", {"pc1toppm", file}), kPlain, expected));
    ASSERT_EQ(ReadWithKey(file, "PC1", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
}

TEST(AtariStPackedDegas, Pc1PaletteLevelsArePlain) {
    // Every entry is 0x777 except entry 1. At plain levels a nibble of 7 gives 252, where rounded
    // levels would give 254.
    std::vector<std::uint16_t> palette(16, 0x777);
    palette[1] = 0x700;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(PackedFile(kLow, palette), "PC1", image), kReadOk);
    EXPECT_EQ(image.GetPixel(2, 0), Rgb(252, 252, 252)) << "index 3";
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(252, 0, 0)) << "index 1";
}

TEST(AtariStPackedDegas, OnlyLowResolutionChecksItsWord) {
    TQBitmap image;
    // The three heads are a medium-resolution word, a word without the 0x80 flag, and a lone byte.
    // The two-byte heads are padded to 200 bytes.
    for (const Bytes& head : {Bytes{0x80, 0x01}, Bytes{0x00, 0x80}, Bytes{0x80}}) {
        Bytes file = head;
        if (head.size() == 2) file.resize(200, 0x11);
        EXPECT_EQ(ReadBytesWithKey(file, "PC1", image), kReadCannotOpen);
    }
    // A word of 0x1111 passes for PC2 and PC3, so only the low-resolution reader refuses a wrong
    // word.
    EXPECT_EQ(ReadBytesWithKey(Bytes(200, 0x11), "PC2", image), kReadOk);
    EXPECT_EQ(ReadBytesWithKey(Bytes(200, 0x11), "PC3", image), kReadOk);
}

// A file of 64 bytes or fewer holds no packed data: a screen of palette entry 0. A file cut
// inside its packed data shows what it unpacks and entry 0 after it.
TEST(AtariStPackedDegas, ShortFilesUnpackWhatTheyHold) {
    std::vector<std::uint16_t> palette = SomePaletteWords(1);
    const TPixel zero = StWordColour(palette[0], kPlain);
    const Bytes whole = PackedFile(kLow, palette);
    for (std::size_t size : {std::size_t(2), std::size_t(34), std::size_t(63), std::size_t(64)}) {
        SCOPED_TRACE(size);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(size)),
                                   "PC1", image),
                  kReadOk);
        // Below 34 bytes the file lacks entry 0 itself, and the screen is black. From 34 bytes on,
        // the palette is complete.
        EXPECT_EQ(FirstDifference(
                      Raster(320, 200, [&](int, int) { return size < 34 ? kBlack : zero; }), image),
                  "");
    }
    // Cut after the packed data of rows 0-99 (the colour-cycling data is 30 bytes past it).
    std::size_t rowsEnd = 34;
    // Packing rows 0-99 alone gives the same bytes as the first rows of the whole file's data,
    // because every plane line is packed separately. Summing their sizes finds where row 99's data
    // ends.
    const Bytes lines = LinePlanes([](int x, int y) { return Index(kLow, x, y); }, 320, 100, 4);
    for (std::size_t at = 0; at < lines.size(); at += 40)
        rowsEnd += PackBits(Bytes(lines.begin() + std::ptrdiff_t(at),
                                  lines.begin() + std::ptrdiff_t(at + 40)))
                       .size();
    Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(rowsEnd + 30));
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(cut, "PC1", image), kReadOk);
    const TQBitmap expected = Expected(kLow, palette, kPlain);
    EXPECT_EQ(FirstDifference(
                  Raster(320, 200,
                         [&](int x, int y) { return y < 100 ? expected.GetPixel(x, y) : zero; }),
                  image),
              "");
}

// Packed data that unpacks to more than a screen stops at 32000 bytes.
TEST(AtariStPackedDegas, UnpackingStopsAtTheScreensEnd) {
    const std::vector<std::uint16_t> palette = SomePaletteWords(2);
    Bytes file = PackedFile(kHigh, palette);
    file.resize(file.size() - 32);
    // Each 81 FF is a run of 257 - 129 = 128 bytes, which adds 51200 bytes past the screen. The
    // image must still match, so nothing beyond 32000 bytes is drawn.
    for (int i = 0; i < 400; ++i) file.insert(file.end(), {0x81, 0xFF});
    file.insert(file.end(), 32, 0);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "PC3", image), kReadOk);
    EXPECT_EQ(FirstDifference(Expected(kHigh, palette, kRounded), image), "");
}

}  // namespace
