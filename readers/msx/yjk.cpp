#include "readers/msx/yjk.h"

#include <array>

namespace {

// Luminance 0..31 plus a difference of -32..31, and 4 x blue = 5Y - 2J - K, over their whole
// ranges: the channels come from tables, without a branch per pixel.
constexpr int kSumOffset = 32;
constexpr int kSums = 31 + 31 + kSumOffset + 1;
constexpr int kBlueOffset = 2 * 31 + 31;  // the lowest 5Y - 2J - K is -93
constexpr int kBlueSums = 5 * 31 + 2 * 32 + 32 + kBlueOffset + 1;

constexpr int FiveBitLevel(int value) {
    return value < 0 ? 0 : (value > 31 ? 248 : value * 8);
}

// n / 4 rounded to the nearest integer, halves to the even one.
constexpr int QuarterRoundedToEven(int n) {
    int quotient = n >> 2;  // rounds toward minus infinity
    const int remainder = n & 3;
    if (remainder > 2 || (remainder == 2 && (quotient & 1))) ++quotient;
    return quotient;
}

// Level of Y + J (or Y + K) at index Y + J + kSumOffset, shifted into place.
constexpr std::array<TPixel, kSums> SumLevels(int shift) {
    std::array<TPixel, kSums> levels{};
    for (int i = 0; i < kSums; ++i) levels[i] = TPixel(FiveBitLevel(i - kSumOffset)) << shift;
    return levels;
}

constexpr std::array<TPixel, kBlueSums> BlueLevels() {
    std::array<TPixel, kBlueSums> levels{};
    for (int i = 0; i < kBlueSums; ++i)
        levels[i] = TPixel(FiveBitLevel(QuarterRoundedToEven(i - kBlueOffset)));
    return levels;
}

constexpr std::array<TPixel, kSums> kRedLevels = SumLevels(16);
constexpr std::array<TPixel, kSums> kGreenLevels = SumLevels(8);
constexpr std::array<TPixel, kBlueSums> kBlueLevels = BlueLevels();

// A six-bit field read as two's complement: 32..63 stand for -32..-1.
constexpr int SignedSixBits(int value) {
    return value >= 32 ? value - 64 : value;
}

// One group's colour differences, applied by pointing into the level tables: a pixel is then
// three loads at its luminance.
struct GroupColour {
    const TPixel* red;
    const TPixel* green;
    const TPixel* blue;  // at 5 x luminance

    explicit GroupColour(const std::uint8_t* group) {
        const int j = SignedSixBits((group[2] & 7) | (group[3] & 7) << 3);
        const int k = SignedSixBits((group[0] & 7) | (group[1] & 7) << 3);
        red = kRedLevels.data() + j + kSumOffset;
        green = kGreenLevels.data() + k + kSumOffset;
        blue = kBlueLevels.data() + (kBlueOffset - 2 * j - k);
    }

    TPixel Pixel(int luminance) const {
        return 0xFF000000u | red[luminance] | green[luminance] | blue[5 * luminance];
    }
};

}  // namespace

void DecodeYjkRow(const std::uint8_t* source, TPixel* row, int groups) {
    for (int g = 0; g < groups; ++g, source += 4, row += 4) {
        const GroupColour colour(source);
        for (int i = 0; i < 4; ++i) row[i] = colour.Pixel(source[i] >> 3);
    }
}

void DecodeYjkPaletteRow(const std::uint8_t* source, const MsxPalette& palette, TPixel* row,
                         int groups) {
    for (int g = 0; g < groups; ++g, source += 4, row += 4) {
        const GroupColour colour(source);
        // Both colours are worked out and one is kept: which one varies from pixel to pixel, so
        // a branch would be mispredicted half the time.
        for (int i = 0; i < 4; ++i) {
            const TPixel fromPalette = palette[source[i] >> 4];
            const TPixel fromYjk = colour.Pixel((source[i] >> 4) * 2);
            const TPixel keepPalette = TPixel(0) - TPixel((source[i] >> 3) & 1);
            row[i] = (fromPalette & keepPalette) | (fromYjk & ~keepPalette);
        }
    }
}
