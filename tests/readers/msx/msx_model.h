// The tests' own model of MSX screen files: an encoder that writes a known picture of palette
// indices (a ramp crossed by a diagonal) in each layout, and the colours worked out from the
// indices with formulas of the tests' own, so that a fault shared by the readers' helpers
// cannot cancel out.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "core/qbitmap.h"

namespace msx_model {

using Bytes = std::vector<std::uint8_t>;
using Palette = std::array<TPixel, 16>;
using IndexPicture = std::function<int(int x, int y)>;

struct Fixture {
    Bytes file;
    TQBitmap expected;
};

// ---- colours ----

// A three-bit level as a byte: the nearest of 255 x level / 7.
inline std::uint8_t Spread(int level) {
    return std::uint8_t(std::lround(level * 255.0 / 7.0));
}

// The colour of a palette entry stored as 0RRR0BBB, 00000GGG.
inline TPixel EntryColour(std::uint8_t redBlue, std::uint8_t green) {
    return PackARGB(Spread((redBlue >> 4) & 7), Spread(green & 7), Spread(redBlue & 7), 255);
}

inline Palette FromRgb(const std::array<std::uint32_t, 16>& rgb) {
    Palette palette;
    for (std::size_t i = 0; i < 16; ++i) palette[i] = 0xFF000000u | rgb[i];
    return palette;
}

inline Palette StartUpColours() {
    return FromRgb({0x000000, 0x000000, 0x3EB849, 0x74D07D, 0x5955E0, 0x8076F1, 0xB95E51, 0x65DBEF,
                    0xDB6559, 0xFF897D, 0xCCC35E, 0xDED087, 0x3AA241, 0xB766B5, 0xCCCCCC,
                    0xFFFFFF});
}

inline Palette Screen2Colours() {
    return FromRgb({0x000800, 0x000400, 0x3ABB43, 0x70D377, 0x5459D7, 0x7B7BE8, 0xB3634B, 0x61DFE7,
                    0xD46A53, 0xF88E77, 0xC7C759, 0xD9D481, 0x36A53B, 0xB06BAE, 0xC7D0C5,
                    0xFAFFF8});
}

// 32 bytes of palette with sixteen different entries, a different set for each seed; the
// unused bits are set to show that they are ignored.
inline Bytes DistinctPaletteBytes(int seed) {
    Bytes bytes;
    for (int i = 0; i < 16; ++i) {
        const int red = i & 7, blue = (i >> 3) * 4 + (seed & 3), green = (seed + 3 * i) & 7;
        bytes.push_back(std::uint8_t(red << 4 | blue | 0x88));
        bytes.push_back(std::uint8_t(green | 0xF8));
    }
    return bytes;
}

inline Palette PaletteOf(const Bytes& bytes) {
    Palette palette;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t redBlue = 2 * i < bytes.size() ? bytes[2 * i] : 0;
        const std::uint8_t green = 2 * i + 1 < bytes.size() ? bytes[2 * i + 1] : 0;
        palette[i] = EntryColour(redBlue, green);
    }
    return palette;
}

// Blue of a YJK pixel halves to the even neighbour.
inline double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

inline TPixel YjkColour(int luminance, int j, int k) {
    auto level = [](double value) { return std::uint8_t(std::clamp(value, 0.0, 31.0) * 8); };
    return PackARGB(level(luminance + j), level(luminance + k),
                    level(RoundHalfEven(1.25 * luminance - j / 2.0 - k / 4.0)), 255);
}

// ---- pictures ----

// Indices rising to the right and downward, and a diagonal from the top-left corner in
// the colours half-way round, so that swapped or shifted rows and columns show.
inline int RampIndex(int x, int y, int colours) {
    const int ramp = (x / 3 + y / 5) % colours;
    return x == y ? (ramp + colours / 2) % colours : ramp;
}

inline TQBitmap Raster(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TQBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, pixel(x, y));
    return image;
}

// ---- files ----

// A binary save: FE, start 0000, end and execution addresses, then the body.
inline Bytes BinarySave(const Bytes& body) {
    const std::size_t end = body.empty() ? 0 : body.size() - 1;
    Bytes file = {0xFE, 0x00, 0x00, std::uint8_t(end), std::uint8_t(end >> 8), 0x00, 0x00};
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Writes `bytes` at `at`, growing the file with zeros as needed.
inline void Put(Bytes& file, std::size_t at, const Bytes& bytes) {
    if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(at));
}

// Lines of `bits`-bit indices, leftmost pixel in the high bits, `stride` bytes a line.
inline Bytes PackLines(int width, int lines, int bits, std::size_t stride,
                       const IndexPicture& index) {
    Bytes bytes(stride * std::size_t(lines), 0);
    const int perByte = 8 / bits;
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < width; ++x) {
            const int shift = 8 - bits * (x % perByte + 1);
            bytes[std::size_t(y) * stride + std::size_t(x / perByte)] |=
                std::uint8_t(index(x, y) << shift);
        }
    return bytes;
}

// A bitmap screen: `lines` lines of `bits`-bit indices, each shown on `rowsPerLine` rows.
struct ScreenShape {
    int bits, width, lines, rowsPerLine;
};

inline constexpr ScreenShape kScreen5 = {4, 256, 212, 1};
inline constexpr ScreenShape kScreen6 = {2, 512, 212, 2};
inline constexpr ScreenShape kScreen7 = {4, 512, 212, 2};

// Where SCREEN 5 and 6 saves keep their palette, and SCREEN 7 and 10 saves theirs.
inline constexpr std::size_t kLowPalette = 30343;
inline constexpr std::size_t kHighPalette = 64135;

// The picture of a screen; pictures of different seeds differ.
inline IndexPicture ScreenIndices(const ScreenShape& shape, int seed) {
    const int colours = 1 << shape.bits;
    return [colours, seed](int x, int y) { return RampIndex(x, y + seed, colours); };
}

// A binary save of the picture of `seed`; when `paletteAt` is given, the palette of
// `paletteSeed` is written there.
inline Bytes ScreenFile(const ScreenShape& shape, int seed, std::optional<std::size_t> paletteAt,
                        int paletteSeed) {
    Bytes file = BinarySave(PackLines(shape.width, shape.lines, shape.bits,
                                      std::size_t(shape.width * shape.bits / 8),
                                      ScreenIndices(shape, seed)));
    if (paletteAt) Put(file, *paletteAt, DistinctPaletteBytes(paletteSeed));
    return file;
}

// The picture of `seed` in the given colours, every line on its rows.
inline TQBitmap ScreenColours(const ScreenShape& shape, int seed, const Palette& palette) {
    const IndexPicture index = ScreenIndices(shape, seed);
    return Raster(shape.width, shape.lines * shape.rowsPerLine, [&](int x, int y) {
        return palette[std::size_t(index(x, y / shape.rowsPerLine))];
    });
}

// A screen file with its palette at `paletteAt` (when given); `paletteShown` says whether
// the reader must use it or the start-up colours.
inline Fixture PackedScreen(const ScreenShape& shape, std::optional<std::size_t> paletteAt,
                            bool paletteShown, int seed = 1) {
    return {ScreenFile(shape, seed, paletteAt, seed),
            ScreenColours(shape, seed,
                          paletteShown ? PaletteOf(DistinctPaletteBytes(seed)) : StartUpColours())};
}

inline Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

}  // namespace msx_model
