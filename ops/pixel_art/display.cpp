// Imitations of old displays: darkened scanlines, the MAME scanline and RGB-mask filters and
// the old-TV colour stripes. Each looks at the source pixel alone.
#include <array>
#include <cstdint>

#include "ops/pixel_art/frame.h"
#include "ops/pixel_art/scalers.h"

namespace {

// Channel value c / 1.6 and c / 3.2 rounded half to even, as tables. Both quotients are exact
// fractions (5c / 8 and 5c / 16), which is how the tables are computed.
template <int Numerator, int Denominator>
constexpr std::array<std::uint8_t, 256> ScaledChannelTable() {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = std::uint8_t(RoundHalfEven<Denominator>(Numerator * c));
    return table;
}
constexpr auto kDividedBy1_6 = ScaledChannelTable<5, 8>();
constexpr auto kDividedBy3_2 = ScaledChannelTable<5, 16>();

// The colour channels passed through a table, alpha kept.
TPixel MapChannels(TPixel p, const std::array<std::uint8_t, 256>& table) {
    return PackARGB(table[RedOf(p)], table[GreenOf(p)], table[BlueOf(p)], AlphaOf(p));
}

constexpr TPixel RedOnly(TPixel p) {
    return 0xFF000000u | (p & 0x00FF0000u);
}
constexpr TPixel GreenOnly(TPixel p) {
    return 0xFF000000u | (p & 0x0000FF00u);
}
constexpr TPixel BlueOnly(TPixel p) {
    return 0xFF000000u | (p & 0x000000FFu);
}

}  // namespace

void ScanlineHorizontal(TQBitmap& bitmap) {
    ScaleEachPixel<2, 2>(bitmap, [](TPixel e) { return Block<2>{e, Half(e), e, Half(e)}; });
}

void ScanlineVertical(TQBitmap& bitmap) {
    ScaleEachPixel<2, 2>(bitmap, [](TPixel e) { return Block<2>{e, e, Half(e), Half(e)}; });
}

void ScaleMame2x(TQBitmap& bitmap) {
    ScaleEachPixel<2, 2>(bitmap, [](TPixel e) {
        const TPixel dimmed = MapChannels(e, kDividedBy1_6);
        return Block<2>{e, e, dimmed, dimmed};
    });
}

void ScaleMame3x(TQBitmap& bitmap) {
    ScaleEachPixel<3, 3>(bitmap, [](TPixel e) {
        const TPixel dimmed = MapChannels(e, kDividedBy1_6);
        const TPixel dark = MapChannels(dimmed, kDividedBy3_2);
        return Block<3>{e, e, e, dimmed, dimmed, dimmed, dark, dark, dark};
    });
}

void ScaleMameRgb2x(TQBitmap& bitmap) {
    ScaleEachPixel<2, 2>(bitmap, [](TPixel e) {
        return Block<2>{RedOnly(e), GreenOnly(e), BlueOnly(e), e};
    });
}

void ScaleMameRgb3x(TQBitmap& bitmap) {
    ScaleEachPixel<3, 3>(bitmap, [](TPixel e) {
        const TPixel r = RedOnly(e), g = GreenOnly(e), b = BlueOnly(e);
        return Block<3>{e, g, b, b, e, r, r, g, e};
    });
}

void ScaleOldTv2x(TQBitmap& bitmap) {
    ScaleEachPixel<2, 2>(bitmap, [](TPixel e) {
        const auto gray = std::uint8_t((RedOf(e) + GreenOf(e) + BlueOf(e)) / 3);
        return Block<2>{RedOnly(e), GreenOnly(e), BlueOnly(e), PackARGB(gray, gray, gray, 255)};
    });
}

// Stripes three columns per source pixel and two rows; then every even output column moves
// down one row (the top row stays, the bottom row falls away), which staggers the stripes
// like the shadow mask of an old set.
void ScaleOldTv3x(TQBitmap& bitmap) {
    ScaleEachPixel<3, 2>(bitmap, [](TPixel e) {
        const TPixel r = RedOnly(e), g = GreenOnly(e), b = BlueOnly(e);
        return Block<3, 2>{r, g, b, r, g, b};
    });
    for (int y = bitmap.Height() - 1; y >= 1; --y) {
        TPixel* row = bitmap.ScanLine(y);
        const TPixel* above = bitmap.ScanLine(y - 1);
        for (int x = 0; x < bitmap.Width(); x += 2) row[x] = above[x];
    }
}
