// Undither: 2 x 2 checkerboards become their mean colour.
#include "ops/dither/undither.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

// Builds a picture from rows listed top to bottom. The width is taken from the first row, so rows
// must be non-empty and every row needs at least that many entries, or the indexing reads past the
// end.
TQBitmap FromRows(const std::vector<std::vector<TPixel>>& rows) {
    TQBitmap picture(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, rows[y][x]);
    return picture;
}

struct UnditherCase {
    const char* name;
    std::vector<std::vector<TPixel>> in, out;
};

// A is opaque black and B opaque white, so their checkerboard mean per channel is 255 / 2 = 127
// rounded down, giving 0xFF7F7F7F. A with C averages blue 0xFE and 0 to 0x7F, giving 0xFF00007F. D
// and E are neighbours that belong to no checkerboard.
constexpr TPixel A = 0xFF000000, B = 0xFFFFFFFF, C = 0xFF0000FE, D = 0xFF112233, E = 0xFF445566;

TEST(Undither, Cases) {
    const UnditherCase cases[] = {
        {"checkerboard becomes its mean",
         {{A, B}, {B, A}},
         {{0xFF7F7F7F, 0xFF7F7F7F}, {0xFF7F7F7F, 0xFF7F7F7F}}},
        {"mean per channel rounds down and is opaque",
         {{0x10010203, 0x20030405}, {0x20030405, 0x10010203}},
         {{0xFF020304, 0xFF020304}, {0xFF020304, 0xFF020304}}},
        {"whole values compared, alpha included",
         {{0x10FFFFFF, B}, {B, 0x20FFFFFF}},
         {{0x10FFFFFF, B}, {B, 0x20FFFFFF}}},
        {"a flat block is no checkerboard",
         {{0x80123456, 0x80123456}, {0x80123456, 0x80123456}},
         {{0x80123456, 0x80123456}, {0x80123456, 0x80123456}}},
        {"one diagonal alone is not enough", {{A, B}, {D, A}}, {{A, B}, {D, A}}},
        // Each block is tested on the input: the block at (1, 1) still matches although the
        // block at (0, 0) has already changed its top-left pixel, and being later it wins the
        // shared pixel.
        {"tests read the unchanged input",
         {{A, B, D}, {B, A, C}, {E, C, A}},
         {{0xFF7F7F7F, 0xFF7F7F7F, D},
          {0xFF7F7F7F, 0xFF00007F, 0xFF00007F},
          {E, 0xFF00007F, 0xFF00007F}}},
        {"one row has no blocks", {{A, B, A, B}}, {{A, B, A, B}}},
        {"one column has no blocks", {{A}, {B}, {A}}, {{A}, {B}, {A}}},
    };
    // Each case is judged on the whole picture, so pixels outside any matching block must come
    // back unchanged too.
    for (const UnditherCase& c : cases) {
        TQBitmap picture = FromRows(c.in);
        Undither(picture);
        EXPECT_EQ(FirstDifference(FromRows(c.out), picture), "") << c.name;
    }
}

// A 0 x 0 picture has no 2 x 2 blocks at all; the test only requires that Undither runs and leaves
// it empty.
TEST(Undither, EmptyPictureIsFine) {
    TQBitmap picture(0, 0);
    Undither(picture);
    EXPECT_EQ(picture.PixelCount(), 0u);
}

}  // namespace
