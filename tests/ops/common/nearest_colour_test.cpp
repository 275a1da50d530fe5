// The nearest-colour search against a plain scan of the palette.
#include "ops/common/nearest_colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int ScanNearest(const std::vector<TPixel>& palette, int r, int g, int b) {
    int best = 0, bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = r - RedOf(palette[i]), dg = g - GreenOf(palette[i]),
                  db = b - BlueOf(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) bestDistance = distance, best = int(i);
    }
    return best;
}

std::vector<TPixel> RandomPalette(int size, std::uint32_t seed, TPixel mask = 0xFFFFFF) {
    std::vector<TPixel> palette;
    std::uint32_t state = seed;
    for (int i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        palette.push_back(0xFF000000u | ((state >> 8) & mask));
    }
    return palette;
}

struct PaletteCase {
    const char* name;
    std::vector<TPixel> palette;
};

std::vector<PaletteCase> Palettes() {
    std::vector<PaletteCase> cases = {
        {"OneColour", {0xFF808080}},
        {"BlackAndWhite", {0xFF000000, 0xFFFFFFFF}},
        // Entries at equal distances from many colours: the first of a tie must win.
        {"Ties", {0xFF000000, 0xFF000000, 0xFF020000, 0xFF000002, 0xFF000200, 0xFF010101}},
        {"Random16", RandomPalette(16, 1)},
        {"Random256", RandomPalette(256, 2)},
        // Crowded into a corner of the cube, so that colours far away have many nearly equal
        // candidates.
        {"Clustered256", RandomPalette(256, 3, 0x1F1F1F)},
        {"Large1000", RandomPalette(1000, 4)},
    };
    // Duplicates and alpha differences do not make a colour different.
    std::vector<TPixel> duplicates = RandomPalette(40, 5);
    for (TPixel p : RandomPalette(40, 5)) duplicates.push_back((p & 0xFFFFFF) | 0x10000000u);
    cases.push_back({"Duplicates", duplicates});
    return cases;
}

class NearestColourSearch : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(NearestColourSearch, AgreesWithAPlainScan) {
    const std::vector<TPixel>& palette = GetParam().palette;
    NearestColour search(palette);
    // Every fifth value per channel reaches every cell of the search at every offset within
    // it, edges included; red runs downward so that cells are built in a mixed order.
    for (int r = 255; r >= 0; r -= 5) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = r % 5; b < 256; b += 5) {
                ASSERT_EQ(search.Find(r, g, b), ScanNearest(palette, r, g, b))
                    << r << "," << g << "," << b;
            }
        }
    }
}

TEST_P(NearestColourSearch, FindsEveryEntryOfItsOwnColour) {
    const std::vector<TPixel>& palette = GetParam().palette;
    NearestColour search(palette);
    for (TPixel colour : palette) {
        const int found = search.Find(colour);
        EXPECT_EQ(palette[found] & 0xFFFFFF, colour & 0xFFFFFF);
        EXPECT_EQ(found, ScanNearest(palette, RedOf(colour), GreenOf(colour), BlueOf(colour)));
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, NearestColourSearch, ::testing::ValuesIn(Palettes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
