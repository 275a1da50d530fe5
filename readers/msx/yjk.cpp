#include "readers/msx/yjk.h"

namespace {

// A six-bit field read as two's complement: 32..63 stand for -32..-1.
int SignedSixBits(int value) {
    return value >= 32 ? value - 64 : value;
}

int FiveBitLevel(int value) {
    return value < 0 ? 0 : (value > 31 ? 248 : value * 8);
}

// n / 4 rounded to the nearest integer, halves to the even one.
int QuarterRoundedToEven(int n) {
    int quotient = n >> 2;  // rounds toward minus infinity
    const int remainder = n & 3;
    if (remainder > 2 || (remainder == 2 && (quotient & 1))) ++quotient;
    return quotient;
}

struct ColourDifferences {
    int j, k;
};

ColourDifferences GroupDifferences(const std::uint8_t* group) {
    return {SignedSixBits((group[2] & 7) | (group[3] & 7) << 3),
            SignedSixBits((group[0] & 7) | (group[1] & 7) << 3)};
}

}  // namespace

TPixel YjkPixel(int luminance, int j, int k) {
    const int blue = QuarterRoundedToEven(5 * luminance - 2 * j - k);
    return PackARGB(std::uint8_t(FiveBitLevel(luminance + j)),
                    std::uint8_t(FiveBitLevel(luminance + k)), std::uint8_t(FiveBitLevel(blue)),
                    255);
}

void DecodeYjkRow(const std::uint8_t* source, TPixel* row, int groups) {
    for (int g = 0; g < groups; ++g, source += 4, row += 4) {
        const ColourDifferences d = GroupDifferences(source);
        for (int i = 0; i < 4; ++i) row[i] = YjkPixel(source[i] >> 3, d.j, d.k);
    }
}

void DecodeYjkPaletteRow(const std::uint8_t* source, const MsxPalette& palette, TPixel* row,
                         int groups) {
    for (int g = 0; g < groups; ++g, source += 4, row += 4) {
        const ColourDifferences d = GroupDifferences(source);
        for (int i = 0; i < 4; ++i)
            row[i] = source[i] & 0x08 ? palette[source[i] >> 4]
                                      : YjkPixel((source[i] >> 4) * 2, d.j, d.k);
    }
}
