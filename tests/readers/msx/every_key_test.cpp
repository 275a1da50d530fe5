// Every MSX key decodes a picture written by the tests' own encoder in that key's layout to
// the colours the tests work out on their own; damaged and foreign files give 2, and files
// cut short decode what they still hold.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "readers/extension_table.h"
#include "tests/readers/msx/msx_model.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace msx_model;

Bytes Resized(Bytes bytes, std::size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

// Width and height as the two little-endian words of a screen block.
Bytes BlockHeader(int width, int height) {
    return {std::uint8_t(width), std::uint8_t(width >> 8), std::uint8_t(height),
            std::uint8_t(height >> 8)};
}

// SCREEN 5 block: no palette file beside it, so the start-up colours.
Fixture Screen5Block(int width, int height) {
    const IndexPicture index = [](int x, int y) { return RampIndex(x, y, 16); };
    Bytes file = BlockHeader(width, height);
    const Bytes lines = PackLines(width, height, 4, std::size_t(width / 2), index);
    file.insert(file.end(), lines.begin(), lines.end());
    const Palette palette = StartUpColours();
    return {file, Raster(width, height, [&](int x, int y) { return palette[index(x, y)]; })};
}

// SCREEN 6 block: each line on two rows; without a palette file index 0 is white and the
// others black.
Fixture Screen6Block(int width, int height) {
    const IndexPicture index = [](int x, int y) { return RampIndex(x, y, 4); };
    Bytes file = BlockHeader(width, height);
    const Bytes lines = PackLines(width, height, 2, std::size_t(width / 4), index);
    file.insert(file.end(), lines.begin(), lines.end());
    return {file, Raster(width, 2 * height, [&](int x, int y) {
                return index(x, y / 2) == 0 ? kOpaqueWhite : kOpaqueBlack;
            })};
}

// SCREEN 2: two colours in each eight-pixel line of a cell, the foreground following the
// cell and the background the line.
Fixture Screen2() {
    auto foreground = [](int x, int y) { return (x / 8 + y / 8) % 16; };
    auto background = [](int x, int y) { return (y % 8 + 2 * (x / 8) + 5) % 16; };
    auto set = [](int x, int y) { return x == y || (x + y) % 3 == 0; };
    Bytes body(0x2000 + 6144, 0);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const std::size_t at = std::size_t((y / 8) * 256 + (x / 8) * 8 + y % 8);
            if (set(x, y)) body[at] |= std::uint8_t(0x80 >> (x % 8));
            body[0x2000 + at] = std::uint8_t(foreground(x, y) << 4 | background(x, y));
        }
    const Palette palette = Screen2Colours();
    return {BinarySave(body), Raster(256, 192, [&](int x, int y) {
                return palette[set(x, y) ? foreground(x, y) : background(x, y)];
            })};
}

// SCREEN 3: blocks of 4 x 4 real pixels, shown one pixel each, two to a byte.
Fixture Screen3() {
    const IndexPicture index = [](int x, int y) { return RampIndex(x, y, 16); };
    Bytes body(1536, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            body[std::size_t((y / 8) * 256 + (x / 2) * 8 + y % 8)] |=
                std::uint8_t(index(x, y) << (x % 2 == 0 ? 4 : 0));
    const Palette palette = StartUpColours();
    return {BinarySave(body), Raster(64, 48, [&](int x, int y) { return palette[index(x, y)]; })};
}

Fixture Screen8() {
    auto value = [](int x, int y) { return std::uint8_t(x == y ? ~(x + 7 * y) : x + 7 * y); };
    Bytes body;
    for (int y = 0; y < 212; ++y)
        for (int x = 0; x < 256; ++x) body.push_back(value(x, y));
    const int blueLevels[4] = {0, 2, 4, 7};
    return {BinarySave(body), Raster(256, 212, [&](int x, int y) {
                const int v = value(x, y);
                return PackARGB(std::uint8_t(((v >> 2) & 7) * 36), std::uint8_t((v >> 5) * 36),
                                std::uint8_t(blueLevels[v & 3] * 36), 255);
            })};
}

// The colour differences of the group of four pixels from `x`, all values of -32..31.
int GroupJ(int x, int y) {
    return (x / 4 * 7 + y * 5) % 64 - 32;
}
int GroupK(int x, int y) {
    return (x / 4 * 11 + y * 3) % 64 - 32;
}
// The low three bits of a byte in a YJK group: K in bytes 0 and 1, J in bytes 2 and 3.
std::uint8_t DifferenceBits(int x, int y) {
    const int k = GroupK(x, y) & 63, j = GroupJ(x, y) & 63;
    switch (x % 4) {
        case 0:
            return std::uint8_t(k & 7);
        case 1:
            return std::uint8_t(k >> 3);
        case 2:
            return std::uint8_t(j & 7);
        default:
            return std::uint8_t(j >> 3);
    }
}

// SCREEN 12: five bits of luminance a byte.
Fixture Screen12() {
    auto luminance = [](int x, int y) { return RampIndex(x, y, 32); };
    Bytes body;
    for (int y = 0; y < 212; ++y)
        for (int x = 0; x < 256; ++x)
            body.push_back(std::uint8_t(luminance(x, y) << 3 | DifferenceBits(x, y)));
    return {BinarySave(body), Raster(256, 212, [&](int x, int y) {
                return YjkColour(luminance(x, y), GroupJ(x, y), GroupK(x, y));
            })};
}

// SCREEN 10: every fifth pixel a palette entry (bit 3 set), the others YJK with four bits of
// luminance, doubled.
Fixture Screen10() {
    auto fromPalette = [](int x, int y) { return (x + 2 * y) % 5 == 0; };
    auto high = [](int x, int y) { return RampIndex(x, y, 16); };
    Bytes body;
    for (int y = 0; y < 212; ++y)
        for (int x = 0; x < 256; ++x)
            body.push_back(
                std::uint8_t(high(x, y) << 4 | (fromPalette(x, y) ? 8 : 0) | DifferenceBits(x, y)));
    Bytes file = BinarySave(body);
    const Bytes paletteBytes = DistinctPaletteBytes(5);
    Put(file, kHighPalette, paletteBytes);
    const Palette palette = PaletteOf(paletteBytes);
    return {file, Raster(256, 212, [&](int x, int y) {
                return fromPalette(x, y) ? palette[high(x, y)]
                                         : YjkColour(2 * high(x, y), GroupJ(x, y), GroupK(x, y));
            })};
}

// A palette file: 128 entries (random bytes, unused bits included) as 20 x 20 swatches
// between black lines.
Fixture PaletteChart(std::size_t size) {
    const Bytes file = RandomBytes(size, 9);
    return {file, Raster(321, 161, [&](int x, int y) {
                if (x % 20 == 0 || y % 20 == 0) return kOpaqueBlack;
                const std::size_t entry = std::size_t(y / 20 * 16 + x / 20);
                return EntryColour(file[2 * entry], file[2 * entry + 1]);
            })};
}

struct KeyCase {
    const char* keys;
    std::function<Fixture()> build;
};

const KeyCase kEveryKey[] = {
    {"SC5 GE5", [] { return PackedScreen(kScreen5, kLowPalette, true); }},
    // The palette comes from a file beside it: the area in the file is not looked at.
    {"SR5", [] { return PackedScreen(kScreen5, kLowPalette, false); }},
    {"SC6", [] { return PackedScreen(kScreen6, kLowPalette, true); }},
    {"SC7", [] { return PackedScreen(kScreen7, kHighPalette, true); }},
    {"GL5", [] { return Screen5Block(38, 21); }},
    {"GL6", [] { return Screen6Block(40, 13); }},
    {"SC2", Screen2},
    {"SC3", Screen3},
    {"SC8 SR8 GE8", Screen8},
    {"SCC SRS", Screen12},
    {"SCA", Screen10},
    {"PL5 PL7 PL8", [] { return PaletteChart(256); }},
    {"PL5", [] { return PaletteChart(257); }},
};

std::vector<std::string> Keys(const char* keys) {
    std::istringstream words(keys);
    std::vector<std::string> list;
    for (std::string key; words >> key;) list.push_back(key);
    return list;
}

TEST(MsxReaders, EveryKeyDecodesTheEncodedPicture) {
    for (const KeyCase& c : kEveryKey) {
        const Fixture fixture = c.build();
        for (const std::string& key : Keys(c.keys)) {
            SCOPED_TRACE(key + " of " + std::to_string(fixture.file.size()) + " bytes");
            TQBitmap image;
            ASSERT_EQ(ReadBytesWithKey(fixture.file, key, image), kReadOk);
            EXPECT_EQ(FirstDifference(fixture.expected, image), "");
        }
    }
}

// Binary saves start with FE; most readers take bytes 0 and 1 as the word 00FE, the
// byte-per-pixel screens look at byte 0 alone.
TEST(MsxReaders, BinarySavesNeedTheirMark) {
    const struct {
        const char* keys;
        bool wordMark;
        std::size_t size;
    } cases[] = {
        {"SC2 SC3 SC5 GE5 SR5 SC6 SC7", true, 30375},
        {"SC8 SR8 GE8 SCC SRS SCA", false, 54279},
    };
    for (const auto& c : cases) {
        for (const std::string& key : Keys(c.keys)) {
            Bytes file = BinarySave(Bytes(c.size - 7, 0x5A));
            TQBitmap image;
            file[0] = 0xFD;
            EXPECT_EQ(ReadBytesWithKey(file, key, image), kReadCannotOpen) << key << " FD 00";
            file[0] = 0xFE;
            file[1] = 0x01;
            EXPECT_EQ(ReadBytesWithKey(file, key, image), c.wordMark ? kReadCannotOpen : kReadOk)
                << key << " FE 01";
        }
    }
}

TEST(MsxReaders, SizeTestsRefuseOtherSizes) {
    const Bytes block5 = Screen5Block(38, 21).file;  // 4 + 19 x 21 bytes
    auto withHeader = [](int width, int height, std::size_t size) {
        return Resized(BlockHeader(width, height), size);
    };
    const struct {
        const char* name;
        const char* key;
        Bytes file;
        ReadResult result;
    } cases[] = {
        {"SC8 one byte short of its bitmap", "SC8", BinarySave(Bytes(54271, 0)), kReadCannotOpen},
        {"SC8 with the whole bitmap", "SC8", BinarySave(Bytes(54272, 0)), kReadOk},
        {"GL5 one byte short", "GL5", Resized(block5, block5.size() - 1), kReadCannotOpen},
        {"GL5 one byte over", "GL5", Resized(block5, block5.size() + 1), kReadCannotOpen},
        // 4 + (0 div 2) x 10 = 4 and 4 + (1 div 2) x 7 = 4: the size fits, the picture is
        // empty or has no bytes at all.
        {"GL5 of width 0", "GL5", withHeader(0, 10, 4), kReadCannotOpen},
        {"GL5 of height 0", "GL5", withHeader(38, 0, 4), kReadCannotOpen},
        {"GL6 of 4 bytes", "GL6", withHeader(4, 1, 4), kReadCannotOpen},
        {"GL6 of width 0", "GL6", withHeader(0, 10, 40), kReadCannotOpen},
        {"GL6 of height 0", "GL6", withHeader(40, 0, 40), kReadCannotOpen},
        // Would be 65535 x 131070 pixels from 100 bytes.
        {"GL6 of 65535 x 65535", "GL6", withHeader(65535, 65535, 100), kReadCannotOpen},
        {"PL5 of 255 bytes", "PL5", RandomBytes(255, 1), kReadCannotOpen},
        {"PL8 of 258 bytes", "PL8", RandomBytes(258, 1), kReadCannotOpen},
    };
    for (const auto& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, c.key, image), c.result) << c.name;
    }
}

// A file cut short keeps the pixels of the bytes it holds; the others read zeros, which are
// the palette's first colour or black YJK. Saves of the bitmap alone are used so that the
// cut does not take a palette away.
TEST(MsxReaders, FilesCutShortDecodeWhatTheyHold) {
    const TPixel black = kOpaqueBlack;
    const struct {
        const char* key;
        Bytes file;
        std::size_t keep;
        TPixel missing;
    } cases[] = {
        {"SC5", PackedScreen(kScreen5, std::nullopt, false).file, 10000, black},
        {"SC6", PackedScreen(kScreen6, std::nullopt, false).file, 20001, black},
        {"SC7", PackedScreen(kScreen7, std::nullopt, false).file, 7 + 256 * 100, black},
        {"SC2", Screen2().file, 9000, Screen2Colours()[0]},
        {"SC3", Screen3().file, 777, black},
        // Cut between groups of four: a group cut in two would change the colours of the
        // pixels it keeps.
        {"SCC", Screen12().file, 7 + 4 * 5000, black},
        {"SCA", Resized(Screen10().file, 54279), 7 + 4 * 3333, black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckTruncatedDecode(c.file, c.key, c.keep, c.missing), "") << c.key;
}

}  // namespace
