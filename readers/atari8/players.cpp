#include "readers/atari8/players.h"

#include "readers/atari8/palette.h"
#include "readers/atari8/value_rows.h"

namespace {

constexpr int kRows = 240;

// Players and missiles are drawn over the background, colour 00.
void StartPicture(int width, TQBitmap& image) {
    image.SetSize(width, kRows);
    image.Fill(AtariColour(0));
}

// The set bits of a player's row byte, leftmost the highest bit.
void PaintPlayerRow(unsigned byte, TPixel colour, TPixel* out) {
    for (int bit = 0; bit < 8; ++bit)
        if ((byte << bit) & 0x80) out[bit] = colour;
}

// A missile is two pixels wide: value 2 or 3 paints the left one, value 1 or 3 the right one.
void PaintMissileRow(unsigned value, TPixel colour, TPixel* out) {
    if (value & 2) out[0] = colour;
    if (value & 1) out[1] = colour;
}

}  // namespace

ReadResult ReadAtariPlayer(const std::string&, TQFile& file, TQBitmap& image) {
    if (file.Size() != 1 + kRows) return kReadCannotOpen;
    const AtariBytes bytes = file.Bytes();
    const TPixel colour = AtariColour(bytes[0]);
    StartPicture(8, image);
    for (int y = 0; y < kRows; ++y)
        PaintPlayerRow(bytes[std::size_t(1 + y)], colour, image.ScanLine(y));
    return kReadOk;
}

ReadResult ReadAtariMissile(const std::string&, TQFile& file, TQBitmap& image) {
    // Longer files hold the same 60 bytes followed by more that the picture does not use.
    constexpr std::int64_t kSize = 61, kLongSize = 241;
    if (file.Size() != kSize && file.Size() != kLongSize) return kReadCannotOpen;
    const AtariBytes bytes = file.Bytes();
    const TPixel colour = AtariColour(bytes[0]);
    StartPicture(2, image);
    // Each byte holds four rows, the top one in its highest two bits.
    for (int y = 0; y < kRows; ++y) {
        const unsigned byte = bytes[std::size_t(1 + y / 4)];
        PaintMissileRow((byte >> (6 - 2 * (y % 4))) & 3, colour, image.ScanLine(y));
    }
    return kReadOk;
}

ReadResult ReadAtariFourPlayers(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr int kPlayers = 4, kSpacing = 10;
    if (file.Size() != kPlayers * (1 + kRows)) return kReadCannotOpen;
    const AtariBytes bytes = file.Bytes();
    StartPicture(kPlayers * kSpacing, image);
    for (int player = 0; player < kPlayers; ++player) {
        const TPixel colour = AtariColour(bytes[std::size_t(player)]);
        const std::size_t rows = std::size_t(kPlayers + player * kRows);
        for (int y = 0; y < kRows; ++y)
            PaintPlayerRow(bytes[rows + std::size_t(y)], colour,
                           image.ScanLine(y) + player * kSpacing);
    }
    return kReadOk;
}

ReadResult ReadAtariFourMissiles(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr int kMissiles = 4, kSpacing = 4;
    if (file.Size() != kMissiles + kRows) return kReadCannotOpen;
    const AtariBytes bytes = file.Bytes();
    StartPicture(kMissiles * kSpacing, image);
    // Missile m keeps its two bits of each row byte at bits 2m and 2m + 1.
    for (int y = 0; y < kRows; ++y) {
        const unsigned byte = bytes[std::size_t(kMissiles + y)];
        for (int missile = 0; missile < kMissiles; ++missile)
            PaintMissileRow((byte >> (2 * missile)) & 3, AtariColour(bytes[std::size_t(missile)]),
                            image.ScanLine(y) + missile * kSpacing);
    }
    return kReadOk;
}
