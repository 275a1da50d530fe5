// Palette screens of interleaved planes: netpbm's PI1 and NEO files, each layout encoded here
// at its offsets, the checks that refuse other files, "PS1" index tables and the palette files
// of "MUR" screens.
#include "readers/atari_st/bitplanes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "readers/read_image.h"
#include "tests/readers/atari_st/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace st_reference;

// How each layout's palette words become colours: through StWordColour at rounded levels, through
// SteWordColour with a multiplier of 16 or 17, or, for icons, a fixed table that ignores the
// words.
enum class Colours { kRounded, kSteX16, kSteX17, kIcon };

// One file layout. The test writes head at offset 0, the palette words at palette and the
// interleaved planes at data, with rowSkip handed to Interleaved. Every other byte up to size is
// random.
struct Layout {
    const char* name;
    const char* key;
    std::size_t size;
    Bytes head;  // the file's first bytes
    int width, height, planes;
    std::size_t palette, data, rowSkip;
    Colours colours;
};

// Maps the words to colours one by one and in order. For kIcon it takes no words at all and
// returns exactly the sixteen fixed colours, whatever words it is given.
std::vector<TPixel> PaletteColours(const std::vector<std::uint16_t>& words, Colours colours) {
    std::vector<TPixel> palette;
    for (std::uint16_t word : words) {
        switch (colours) {
            case Colours::kRounded:
                palette.push_back(StWordColour(word, kRounded));
                break;
            case Colours::kSteX16:
                palette.push_back(SteWordColour(word, 16));
                break;
            case Colours::kSteX17:
                palette.push_back(SteWordColour(word, 17));
                break;
            case Colours::kIcon:
                break;
        }
    }
    // Icon files carry no palette, so their expected colours are this table. 0xFF000000 makes each
    // entry opaque.
    if (colours == Colours::kIcon)
        for (std::uint32_t rgb :
             {0xFFFFFF, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xAAAAAA,
              0x555555, 0xAA0000, 0x00AA00, 0xAAAA00, 0x0000AA, 0xAA00AA, 0x00AAAA, 0x000000})
            palette.push_back(0xFF000000u | rgb);
    return palette;
}

TEST(AtariStBitplanes, EveryLayoutDecodesTheIndexPicture) {
    // PI1 and PI2 accept both 32034 and 32066 bytes. The IBI key also takes a 576-byte file whose
    // header reads ICB3. ART puts its palette after the 32000-byte screen instead of before it.
    const Layout layouts[] = {
        {"PI1", "PI1", 32034, {0, 0}, 320, 200, 4, 2, 34, 0, Colours::kRounded},
        {"PI1 with colour cycling decodes as without",
         "PI1",
         32066,
         {0, 0},
         320,
         200,
         4,
         2,
         34,
         0,
         Colours::kRounded},
        {"PI2", "PI2", 32034, {0, 1}, 640, 200, 2, 2, 34, 0, Colours::kRounded},
        {"PI2 of 32066 bytes", "PI2", 32066, {0, 1}, 640, 200, 2, 2, 34, 0, Colours::kRounded},
        {"NEO", "NEO", 32128, {0, 0, 0, 0}, 320, 200, 4, 4, 128, 0, Colours::kRounded},
        {"PI5", "PI5", 34 + 153600, {0x55, 4}, 640, 480, 4, 2, 34, 0, Colours::kSteX16},
        {"KID", "KID", 63054, {'K', 'D'}, 448, 274, 4, 2, 34, 6, Colours::kSteX16},
        {"IBI",
         "IBI",
         600,
         {'I', 'C', 'B', 'I', 9, 9, 9, 9, 0, 32, 0, 32},
         32,
         32,
         4,
         0,
         64,
         0,
         Colours::kIcon},
        {"IB3",
         "IB3",
         576,
         {'I', 'C', 'B', '3', 9, 9, 9, 9, 0, 32, 0, 32},
         32,
         32,
         4,
         0,
         64,
         0,
         Colours::kIcon},
        {"an IB3 header in an IBI file",
         "IBI",
         576,
         {'I', 'C', 'B', '3', 0, 0, 0, 0, 0, 32, 0, 32},
         32,
         32,
         4,
         0,
         64,
         0,
         Colours::kIcon},
        {"ART of 32512 bytes, through the Commodore ART reader",
         "ART",
         32512,
         {},
         320,
         200,
         4,
         32000,
         0,
         0,
         Colours::kSteX17},
    };
    // A layout's palette and its noise both use the seed before the increment, so each layout gets
    // its own words and its own random filler.
    std::uint32_t seed = 1;
    for (const Layout& c : layouts) {
        SCOPED_TRACE(c.name);
        // The index picture uses every index the planes can hold: 16 for four planes, 4 for PI2's
        // two.
        const auto index = [&](int x, int y) { return Pattern(x, y, 1 << c.planes); };
        const std::vector<std::uint16_t> words = SomePaletteWords(int(seed));
        Bytes file = RandomBytes(c.size, seed++);
        Put(file, 0, c.head);
        // Icon layouts have palette offset 0, so writing palette words there would overwrite the
        // header just put at offset 0.
        if (c.colours != Colours::kIcon) Put(file, c.palette, WordsBE(words));
        Put(file, c.data, Interleaved(index, c.width, c.height, c.planes, c.rowSkip, 0xA5));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(
                      Coloured(index, c.width, c.height, PaletteColours(words, c.colours)), image),
                  "");
    }
}

// A 32512-byte "x.art" opened by name reaches the ST reader through the Commodore one.
TEST(AtariStBitplanes, ArtFileOfAnStScreenOpensByName) {
    // The file is all zeros except these four palette words at 32000 and the screen at 0. With no
    // key given, ReadImage must pick the reader from the name and the size.
    const std::vector<std::uint16_t> words = {0x000, 0xFFF, 0x8F0, 0x00F};
    Bytes file(32512);
    Put(file, 32000, WordsBE(words));
    const auto index = [](int x, int y) { return Pattern(x, y, 4); };
    Put(file, 0, Interleaved(index, 320, 200, 4));
    TempDir dir;
    TQBitmap image;
    ASSERT_EQ(ReadImage(dir.Write("x.art", file), "", image), kReadOk);
    // x17 levels reach 255 for the nibble F; 8 is level 1.
    EXPECT_EQ(
        FirstDifference(
            Coloured(index, 320, 200, {kBlack, kWhite, Rgb(17, 255, 0), Rgb(0, 0, 255)}), image),
        "");
}

TEST(AtariStBitplanes, Pi1PaletteLevelsAreRounded) {
    Bytes file(32034);
    Put(file, 2, WordsBE({0x777, 0x700, 0x007, 0x0F0}));
    // Each 16-pixel group has one index, so pixels 0, 16, 32 and 48 show palette entries 0 to 3.
    Put(file, 34, Interleaved([](int x, int) { return x / 16 % 4; }, 320, 200, 4));
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "PI1", image), kReadOk);
    // At rounded levels a channel nibble of 7 gives 254, not 252 as at plain levels.
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(254, 254, 254));
    EXPECT_EQ(image.GetPixel(16, 0), Rgb(254, 0, 0));
    EXPECT_EQ(image.GetPixel(32, 0), Rgb(0, 0, 254));
    EXPECT_EQ(image.GetPixel(48, 0), Rgb(0, 254, 0)) << "bit 3 of a nibble does not count";
}

// netpbm writes PI1 and NEO from 16-colour pictures and reads them back at 3 bits a channel.
TEST(AtariStBitplanes, NetpbmPi1AndNeoDecodeAsNetpbmReadsThem) {
    TempDir dir;
    // Sixteen colours at levels netpbm keeps as they are when it scales 255 to 7.
    std::vector<TPixel> colours;
    // Red takes bits 0-2 of i and green bits 1-3, so all sixteen colours differ. For example, i =
    // 5 gives red 5*255/7 = 182, green 2*255/7 = 72 and blue 5*255/7 = 182.
    for (int i = 0; i < 16; ++i)
        colours.push_back(Rgb((i & 7) * 255 / 7, (i >> 1) * 255 / 7, (7 - i / 2) * 255 / 7));
    const auto index = [](int x, int y) { return Pattern(x, y, 16); };
    const std::string picture = dir.Write("sixteen.ppm", Ppm(index, 320, 200, colours));
    const struct {
        const char* key;
        const char* writer;
        const char* reader;
    } peers[] = {{"PI1", "ppmtopi1", "pi1toppm"}, {"NEO", "ppmtoneo", "neotoppm"}};
    for (const auto& peer : peers) {
        SCOPED_TRACE(peer.key);
        const std::string file =
            WriteWithNetpbm(dir, std::string("x.") + peer.key, {peer.writer, picture});
        // The expectation is netpbm's own decode of the file it wrote, read back at rounded
        // levels. The test compares against that rather than against the source PPM, since writing
        // to 3 bits a channel may change colours.
        const std::string decoded = WriteWithNetpbm(dir, "back.ppm", {peer.reader, file});
        TQBitmap expected, image;
        ASSERT_TRUE(ReadLevelPpm(decoded, kRounded, expected));
        ASSERT_EQ(ReadWithKey(file, peer.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

TEST(AtariStBitplanes, FilesTheChecksRefuse) {
    // Filling with 0x11 rather than zeros means no check can pass merely because unwritten bytes
    // are zero.
    const auto with = [](std::size_t size, const Bytes& head) {
        Bytes file(size, 0x11);
        Put(file, 0, head);
        return file;
    };
    const struct {
        const char* name;
        const char* key;
        Bytes file;
        ReadResult result;
    } cases[] = {
        {"PI1 a byte short", "PI1", with(32033, {0, 0}), kReadCannotOpen},
        {"PI1 a byte long", "PI1", with(32035, {0, 0}), kReadCannotOpen},
        {"PI2 of 32128 bytes", "PI2", with(32128, {0, 1}), kReadCannotOpen},
        {"NEO of medium resolution", "NEO", with(32128, {0, 0, 0, 1}), kReadUnsupportedSubformat},
        {"NEO of high resolution", "NEO", with(32128, {0, 0, 0, 2}), kReadUnsupportedSubformat},
        {"NEO resolution 3", "NEO", with(32128, {0, 0, 0, 3}), kReadCannotOpen},
        {"NEO resolution 256", "NEO", with(32128, {0, 0, 1, 0}), kReadCannotOpen},
        {"NEO flag word not 0", "NEO", with(32128, {0, 1, 0, 0}), kReadCannotOpen},
        {"NEO a byte short", "NEO", with(32127, {0, 0, 0, 0}), kReadCannotOpen},
        {"PI5 mode byte 3", "PI5", with(40000, {0, 3}), kReadCannotOpen},
        {"KID without its mark", "KID", with(63054, {'K', 'E'}), kReadCannotOpen},
        {"KID a byte long", "KID", with(63055, {'K', 'D'}), kReadCannotOpen},
        {"IBI of another kind", "IBI", with(600, {'I', 'C', 'B', 'X', 0, 0, 0, 0, 0, 32, 0, 32}),
         kReadCannotOpen},
        {"IBI 16 wide", "IBI", with(600, {'I', 'C', 'B', 'I', 0, 0, 0, 0, 0, 16, 0, 32}),
         kReadCannotOpen},
        {"IB3 33 high", "IB3", with(600, {'I', 'C', 'B', '3', 0, 0, 0, 0, 0, 32, 0, 33}),
         kReadCannotOpen},
        {"MUR a byte short", "MUR", with(31999, {}), kReadCannotOpen},
    };
    for (const auto& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, c.key, image), c.result) << c.name;
    }
}

// PI5 and PS1 do not check the size: what a short file lacks shows palette entry 0. (The
// files are cut between groups of 16 pixels, as a cut inside a group mixes planes.)
TEST(AtariStBitplanes, ShortFilesWithoutSizeCheckDecodeWhatTheyHold) {
    // Byte 1 holds 4, as in the PI5 layout's head. Palette entry 0 sits in bytes 2-3, so pi5Zero
    // is the colour the lost pixels must show.
    Bytes pi5 = RandomBytes(34 + 153600, 40);
    pi5[1] = 4;
    const TPixel pi5Zero = SteWordColour(std::uint16_t(pi5[2] << 8 | pi5[3]), 16);
    // One group of 16 pixels over four planes takes 8 bytes, so 80016 data bytes end exactly after
    // group 10002.
    EXPECT_EQ(CheckTruncatedDecode(pi5, "PI5", 34 + 80000 + 16, pi5Zero), "");

    Bytes ps1 = RandomBytes(2 + 4 + 32 + 32000, 41);
    // The count is 2 and the entries are 0 and 1, so the table takes 6 bytes. Palette entry 0 is
    // then at bytes 6-7 and the screen starts at 38.
    Put(ps1, 0, {0, 2, 0, 0, 0, 1});
    const TPixel ps1Zero = StWordColour(std::uint16_t(ps1[6] << 8 | ps1[7]), kPlain);
    EXPECT_EQ(CheckTruncatedDecode(ps1, "PS1", 38 + 8 * 2000, ps1Zero), "");
}

// The table is a count word, then that many entry words, then 16 palette words and the screen. The
// cases accept an empty table or entries 0, 1, 2 in order, and refuse one with a gap or one that
// starts at 1.
TEST(AtariStBitplanes, Ps1NeedsItsIndexTable) {
    const auto index = [](int x, int y) { return Pattern(x, y, 16); };
    const std::vector<std::uint16_t> words = SomePaletteWords(5);
    std::vector<TPixel> colours;
    for (std::uint16_t word : words) colours.push_back(StWordColour(word, kPlain));
    const struct {
        const char* name;
        std::vector<std::uint16_t> table;  // the count, then the entries
        ReadResult result;
    } cases[] = {
        {"no entries", {0}, kReadOk},
        {"0, 1, 2", {3, 0, 1, 2}, kReadOk},
        {"0, 1, 3", {3, 0, 1, 3}, kReadCannotOpen},
        {"1 first", {2, 1, 0}, kReadCannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = WordsBE(c.table);
        const Bytes palette = WordsBE(words), screen = Interleaved(index, 320, 200, 4);
        file.insert(file.end(), palette.begin(), palette.end());
        file.insert(file.end(), screen.begin(), screen.end());
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "PS1", image), c.result);
        if (c.result == kReadOk) {
            EXPECT_EQ(FirstDifference(Coloured(index, 320, 200, colours), image), "");
        }
    }
    TQBitmap image;
    // A count of 32767 asks for 65534 bytes of entries, but the file holds 6 bytes.
    EXPECT_EQ(ReadBytesWithKey({0x7F, 0xFF, 0, 0, 0, 1}, "PS1", image), kReadCannotOpen)
        << "a table longer than the file";
    // A single byte cannot hold the count word.
    EXPECT_EQ(ReadBytesWithKey({0}, "PS1", image), kReadCannotOpen) << "no count";
}

// Entry k of the palette file colours index m(k); each value is divided by 4 and capped at 255.
TEST(AtariStBitplanes, MurTakesItsPaletteFromTheFileBesideIt) {
    // kIndexOfEntry is a permutation of 0-15: entry k of the palette file lands on picture index
    // kIndexOfEntry[k].
    constexpr int kIndexOfEntry[16] = {0, 15, 1, 2, 4, 6, 3, 5, 7, 8, 9, 10, 12, 14, 11, 13};
    std::vector<std::uint16_t> values;
    std::vector<TPixel> fromFile(16);
    for (int k = 0; k < 16; ++k) {
        // Each entry takes three big-endian words, 96 bytes in all. For k = 3, red 192 gives 48,
        // green 843 gives 210, and blue 65535 is capped to 255. For k = 0, green 1023/4 = 255
        // reaches the cap exactly.
        const int red = k * 64, green = 1023 - k * 60, blue = k == 3 ? 65535 : 4 * k + 3;
        values.insert(values.end(),
                      {std::uint16_t(red), std::uint16_t(green), std::uint16_t(blue)});
        fromFile[std::size_t(kIndexOfEntry[k])] =
            Rgb(std::min(red / 4, 255), std::min(green / 4, 255), std::min(blue / 4, 255));
    }
    std::vector<TPixel> greys;
    // Without a usable palette file, index i shows the grey i*16.
    for (int i = 0; i < 16; ++i) greys.push_back(Rgb(i * 16, i * 16, i * 16));
    const auto index = [](int x, int y) { return Pattern(x, y, 16); };
    const Bytes screen = Interleaved(index, 320, 200, 4);
    const struct {
        const char* name;
        const char* picture;
        const char* companion;  // nullptr: none; ending in "/": a folder
        const char* other;      // another spelling, all black, or nullptr
        const std::vector<TPixel>& colours;
    } cases[] = {
        {".pal", "x.mur", "x.pal", nullptr, fromFile},
        {".PAL", "x.mur", "x.PAL", nullptr, fromFile},
        {".Pal beside .MUR", "x.MUR", "x.Pal", nullptr, fromFile},
        {".PAL before .pal", "x.mur", "x.PAL", "x.pal", fromFile},
        {"none", "x.mur", nullptr, nullptr, greys},
        {"another base name", "x.mur", "y.pal", nullptr, greys},
        {"a folder", "x.mur", "x.pal/", nullptr, greys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // A folder named like the palette file is passed over, and the picture falls back to the
        // greys.
        if (c.companion && std::string(c.companion).ends_with("/"))
            std::filesystem::create_directory(dir.File(c.companion));
        else if (c.companion)
            dir.Write(c.companion, WordsBE(values));
        // The other spelling holds 96 zero bytes. A decode to fromFile shows that the companion
        // spelling was the file read.
        if (c.other) dir.Write(c.other, Bytes(96));
        TQBitmap image;
        // The picture opens by name with no key, so the .mur ending picks the reader, which then
        // looks for the palette beside it.
        ASSERT_EQ(ReadImage(dir.Write(c.picture, screen), "", image), kReadOk);
        EXPECT_EQ(FirstDifference(Coloured(index, 320, 200, c.colours), image), "");
    }
}

}  // namespace
