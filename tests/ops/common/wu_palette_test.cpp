// The box-splitting palette builder on pictures whose best palette is known.
#include "ops/common/wu_palette.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ops/ops_fixtures.h"

namespace {

using namespace ops_fixtures;

// Two tight clusters far apart: two colours must be the two cluster means, whichever axis
// separates them.
TEST(WuPalette, TwoClustersGiveTheirMeans) {
    const struct {
        TPixel darkA, darkB, lightA, lightB, darkMean, lightMean;
    } cases[] = {
        {0xFF101010, 0xFF141414, 0xFFE0E0E0, 0xFFE4E4E4, 0xFF121212, 0xFFE2E2E2},
        {0xFF200000, 0xFF240000, 0xFFC00000, 0xFFC40000, 0xFF220000, 0xFFC20000},  // red
        {0xFF000020, 0xFF000024, 0xFF0000C0, 0xFF0000C4, 0xFF000022, 0xFF0000C2},  // blue
    };
    for (const auto& c : cases) {
        TQBitmap picture(4, 4);
        for (int i = 0; i < 16; ++i) {
            const TPixel colours[] = {c.darkA, c.darkB, c.lightA, c.lightB};
            picture.Bits()[i] = colours[i % 4];
        }
        TPalette palette = WuPalette(picture, 2);
        std::sort(palette.begin(), palette.end());
        EXPECT_EQ(palette, (TPalette{c.darkMean, c.lightMean})) << std::hex << c.darkA;
    }
}

TEST(WuPalette, OneColourIsTheMeanOfThePicture) {
    TQBitmap picture(2, 1);
    picture.SetPixel(0, 0, 0xFF000000);
    picture.SetPixel(1, 0, 0xFF6496C8);
    EXPECT_EQ(WuPalette(picture, 1), TPalette{0xFF324B64});
}

// Colours that lie in different histogram cells are never merged while there is room, and
// no entry is made for an empty box.
TEST(WuPalette, FewSeparateColoursAreKeptExactly) {
    TQBitmap picture(3, 1);
    picture.SetPixel(0, 0, 0xFF102030);
    picture.SetPixel(1, 0, 0x00908070);  // alpha is ignored
    picture.SetPixel(2, 0, 0xFFF0E0D0);
    TPalette palette = WuPalette(picture, 8);
    std::sort(palette.begin(), palette.end());
    EXPECT_EQ(palette, (TPalette{0xFF102030, 0xFF908070, 0xFFF0E0D0}));
}

TEST(WuPalette, EmptyPictureOrNoColoursGiveNothing) {
    EXPECT_TRUE(WuPalette(TQBitmap(0, 0), 16).empty());
    EXPECT_TRUE(WuPalette(NoisePicture(4, 4), 0).empty());
}

}  // namespace
