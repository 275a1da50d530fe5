// Players and missiles, encoded here from the index picture: set bits in the object's colour
// over the background colour 00, each object at its own columns.
#include "readers/atari8/players.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/readers/atari8/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace atari8_reference;

const TPixel kBackground = KnownColour(0x00);
// Distinct colour registers, one per object.
constexpr std::uint8_t kColours[4] = {0x9F, 0x30, 0xCF, 0x5F};

// Player rows: one byte per row, 8 pixels.
Bytes PlayerRows(int player) {
    Bytes rows;
    for (int y = 0; y < 240; ++y) {
        std::uint8_t byte = 0;
        for (int x = 0; x < 8; ++x) byte |= std::uint8_t(Pattern(x + player, y, 2) << (7 - x));
        rows.push_back(byte);
    }
    return rows;
}

TPixel PlayerPixel(int player, int x, int y) {
    return Pattern(x + player, y, 2) ? KnownColour(kColours[player]) : kBackground;
}

// Missile rows: a 2-bit value per row; the left pixel is bit 1, the right one bit 0.
int MissileValue(int missile, int y) {
    return Pattern(y + missile, missile, 4);
}
TPixel MissilePixel(int missile, int x, int y) {
    const int value = MissileValue(missile, y);
    const bool set = x == 0 ? value & 2 : value & 1;
    return set ? KnownColour(kColours[missile]) : kBackground;
}

Bytes PlayerFile() {
    Bytes file = {kColours[0]};
    const Bytes rows = PlayerRows(0);
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

// Four rows to a byte, the top one in the highest bits.
Bytes MissileFile(std::size_t size) {
    Bytes file = RandomBytes(size, 9);
    file[0] = kColours[0];
    for (int y = 0; y < 240; ++y) {
        if (y % 4 == 0) file[std::size_t(1 + y / 4)] = 0;
        file[std::size_t(1 + y / 4)] |= std::uint8_t(MissileValue(0, y) << (6 - 2 * (y % 4)));
    }
    return file;
}

Bytes FourPlayerFile() {
    Bytes file(kColours, kColours + 4);
    for (int player = 0; player < 4; ++player) {
        const Bytes rows = PlayerRows(player);
        file.insert(file.end(), rows.begin(), rows.end());
    }
    return file;
}

// Missile m in bits 2m and 2m + 1 of each row byte.
Bytes FourMissileFile() {
    Bytes file(kColours, kColours + 4);
    for (int y = 0; y < 240; ++y) {
        std::uint8_t byte = 0;
        for (int m = 0; m < 4; ++m) byte |= std::uint8_t(MissileValue(m, y) << (2 * m));
        file.push_back(byte);
    }
    return file;
}

struct Case {
    const char* key;
    Bytes file;
    int width;
    std::function<TPixel(int, int)> pixel;
};

TEST(AtariPlayers, EveryKeyPaintsItsObjectsAtTheirColumns) {
    const Case cases[] = {
        {"PLA", PlayerFile(), 8, [](int x, int y) { return PlayerPixel(0, x, y); }},
        {"MIS", MissileFile(61), 2, [](int x, int y) { return MissilePixel(0, x, y); }},
        // The same 61 bytes followed by 180 the picture does not use.
        {"MIS", MissileFile(241), 2, [](int x, int y) { return MissilePixel(0, x, y); }},
        // Players 10 pixels apart, the two columns between them background.
        {"4PL", FourPlayerFile(), 40,
         [](int x, int y) { return x % 10 < 8 ? PlayerPixel(x / 10, x % 10, y) : kBackground; }},
        {"4MI", FourMissileFile(), 16,
         [](int x, int y) { return x % 4 < 2 ? MissilePixel(x / 4, x % 4, y) : kBackground; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.file.size()) + " bytes");
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(c.file, c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(Raster(c.width, 240, c.pixel), image), "");
        Bytes longer = c.file;
        longer.push_back(0);
        EXPECT_EQ(ReadBytesWithKey(longer, c.key, image), kReadCannotOpen);
        longer.resize(c.file.size() - 1);
        EXPECT_EQ(ReadBytesWithKey(longer, c.key, image), kReadCannotOpen);
    }
}

}  // namespace
