// The built-in palettes: fifty, in the list's order, each parsing to the colours collected.
#include "ops/palette/built_in_palettes.h"

#include <gtest/gtest.h>

#include "ops/palette/palette_text.h"

namespace {

// Name, number of colours, first and last colour, in list order.
struct Expected {
    // Compared exactly with the listed name, and also passed to the lookup.
    const char* name;
    std::size_t count;
    // Written as 0xRRGGBB without alpha; the test adds opaque alpha before comparing.
    TPixel first, last;
};

// Entry i describes palette i of BuiltInPalettes(), so adding or moving a palette there needs the
// same change here.
constexpr Expected kExpected[] = {
    {"15p-dx", 15, 0x6e3232, 0x201708},
    {"2-bit-grayscale", 4, 0x000000, 0xffffff},
    {"a64", 16, 0x0b0b0b, 0xc14867},
    {"afternoon", 20, 0x2a2445, 0xffe8dc},
    {"ammo-8", 8, 0x040c06, 0xeeffcc},
    {"amstrad-cpc", 27, 0x040404, 0x800080},
    {"tovik-16", 16, 0x000000, 0xb2dcef},
    {"wiso4", 4, 0xffffff, 0x000000},
    {"blessing", 5, 0x74569b, 0xd8bfd8},
    {"cga-palette-0-high", 4, 0x000000, 0xffff55},
    {"colodore", 16, 0x000000, 0x8e3c97},
    {"commodore-vic-20", 16, 0x000000, 0xffffb0},
    {"commodore64", 16, 0x000000, 0xa057a3},
    {"morlane-22", 22, 0xb4b884, 0xe8f0dc},
    {"ega-com-extended", 20, 0x292929, 0xeb7272},
    {"en4", 4, 0xfbf7f3, 0x20283d},
    {"malvi15", 15, 0x523c4e, 0xfff8c0},
    {"eroge-copper", 16, 0x0d080d, 0xe89973},
    {"famicube", 64, 0x000000, 0x00177d},
    {"firestorm", 9, 0x1b2032, 0xffecb3},
    {"quenth-16", 16, 0xf2a2a2, 0x0d0d5d},
    {"pixwend-gameboy-pocket-gray", 4, 0x2b2b26, 0xe0dbcd},
    {"grapefruit", 4, 0x65296c, 0xfff5dd},
    {"impromptu-15", 15, 0xeee0b7, 0x70755a},
    {"ink", 5, 0x1f1f29, 0xeaf0d8},
    {"jb4", 4, 0xdaf3ec, 0x260016},
    {"samuro-gameboy", 4, 0x332c50, 0xe2f3e4},
    {"links-awakening-sgb", 4, 0x5a3921, 0xffffb5},
    {"macintosh-ii", 16, 0xffffff, 0x000000},
    {"megaman-v-sgb", 4, 0x102533, 0xcecece},
    {"mother-earth", 22, 0xeeeec7, 0x5a444e},
    {"msx", 15, 0x000000, 0xb565b3},
    {"night-16", 16, 0x0f0f1e, 0xc5a3b3},
    {"nintendo-super-gameboy", 4, 0x331e50, 0xf7e7c6},
    {"nopal-12", 12, 0xe2e4df, 0xaba47b},
    {"pelo8", 8, 0x08141e, 0x4e495f},
    {"oil-6", 6, 0xfbf5ef, 0x272744},
    {"petite-8", 8, 0x0a0a10, 0xf8f4e4},
    {"pico-8", 16, 0x000000, 0x00e436},
    {"pokemon-sgb", 4, 0x181010, 0xffefff},
    {"psygnosia", 16, 0x000000, 0x516cbf},
    {"rustic-gb", 4, 0x2c2137, 0xa96868},
    {"simplezar-16", 16, 0x050403, 0xea9182},
    {"softy-15", 15, 0xd9f6ea, 0x5c3411},
    {"steam-lords", 16, 0x213b25, 0xc0d1cc},
    {"supernova-7", 7, 0x1a080e, 0xffce9c},
    {"sweetie-16", 16, 0x1a1c2c, 0x333c57},
    {"the-desert-level", 11, 0xf4faaf, 0x3a383c},
    {"dorvu-22", 22, 0xcfcfc9, 0xa97777},
    {"plimb-32", 32, 0x472d3c, 0x4f546b},
};

// Catches a lost comma, a misspelt digit at either end, a palette out of its place and a
// name that lookups would miss (pico-8's colours are written in upper case).
TEST(BuiltInPalettes, EachParsesToItsColoursInListOrder) {
    const auto palettes = BuiltInPalettes();
    // Checked first, and fatally, so that kExpected[i] below never reads past the table's end.
    ASSERT_EQ(palettes.size(), std::size(kExpected));
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        const Expected& expected = kExpected[i];
        EXPECT_STREQ(palettes[i].name, expected.name) << i;
        // The lookup must return the list position, so a duplicated name would give one of the two
        // entries the wrong index.
        EXPECT_EQ(FindBuiltInPalette(expected.name), int(i)) << expected.name;
        // Parsed from the palette's stored text, so text that fails to parse yields an empty
        // palette and fails the count check.
        const TPalette palette = PaletteFromText(palettes[i].colours);
        // Fatal, so front() and back() are never called on an empty palette.
        ASSERT_EQ(palette.size(), expected.count) << expected.name;
        // Parsed colours carry alpha FF; for example, the first entry's 0x6e3232 is expected as
        // 0xFF6E3232.
        EXPECT_EQ(palette.front(), 0xFF000000u | expected.first) << expected.name;
        EXPECT_EQ(palette.back(), 0xFF000000u | expected.last) << expected.name;
    }
    // Lookups match case exactly: the upper-case spelling of a listed name gives -1, the not-found
    // value.
    EXPECT_EQ(FindBuiltInPalette("PICO-8"), -1);
    // An empty name matches no palette either.
    EXPECT_EQ(FindBuiltInPalette(""), -1);
}

}  // namespace
