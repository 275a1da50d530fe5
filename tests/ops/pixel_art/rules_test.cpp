// The scalers' rules on small pictures whose results were worked out by hand. Most pictures
// are grays: a gray has Cr = Cb = 127 and luma equal to its level, so two grays are similar
// exactly when their levels are at most 48 apart, and their mixes are grays too.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ops/pixel_art/scalers.h"
#include "tests/support/peer_tools.h"

namespace {

constexpr TPixel Gray(int level) {
    return 0xFF000000u | (TPixel(level) * 0x010101u);
}

constexpr TPixel K = Gray(0);      // black
constexpr TPixel N = Gray(0x30);   // like black
constexpr TPixel M = Gray(0x60);   // like N, unlike black
constexpr TPixel Q = Gray(0x80);   // unlike black and white
constexpr TPixel W = Gray(0xFF);   // white
constexpr TPixel a = 0x80000000u;  // translucent black
constexpr TPixel n = 0x80303030u;  // translucent N
constexpr TPixel e = 0x40FFFFFFu;  // translucent white

using Rows = std::vector<std::vector<TPixel>>;

TQBitmap FromRows(const Rows& rows) {
    TQBitmap picture(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, rows[y][x]);
    return picture;
}

// The output block of source pixel (x, y) after scaling; the block's size is that of
// `expected`.
struct BlockCase {
    const char* name;
    void (*scaler)(TQBitmap&);
    Rows picture;
    int x, y;
    Rows expected;
};

void CheckBlocks(const std::vector<BlockCase>& cases) {
    for (const BlockCase& c : cases) {
        TQBitmap picture = FromRows(c.picture);
        c.scaler(picture);
        const int across = int(c.expected[0].size()), down = int(c.expected.size());
        TQBitmap block(across, down);
        for (int j = 0; j < down; ++j)
            for (int i = 0; i < across; ++i)
                block.SetPixel(i, j, picture.GetPixel(across * c.x + i, down * c.y + j));
        EXPECT_EQ(FirstDifference(FromRows(c.expected), block), "") << c.name;
    }
}

TEST(PixelArtScalerRules, ExactComparison) {
    CheckBlocks({
        {"Scale2xFast fills the corner of an edge",
         Scale2xFast,
         {{K, K, W}, {K, W, W}, {W, W, W}},
         1,
         1,
         {{K, W}, {W, W}}},
        {"Scale2xFast copies keep their alpha",
         Scale2xFast,
         {{K, a, W}, {a, W, W}, {W, W, W}},
         1,
         1,
         {{a, W}, {W, W}}},
        {"Scale2xFast compares alpha too",
         Scale2xFast,
         {{K, a, W}, {K, W, W}, {W, W, W}},
         1,
         1,
         {{W, W}, {W, W}}},
        {"Scale3xFast sets the top edge where the corner pixel differs",
         Scale3xFast,
         {{K, K, K}, {K, W, W}, {W, W, W}},
         1,
         1,
         {{K, K, W}, {W, W, W}, {W, W, W}}},
        {"Scale3xFast sets the left edge where the corner pixel differs",
         Scale3xFast,
         {{K, K, W}, {K, W, W}, {K, W, W}},
         1,
         1,
         {{K, W, W}, {K, W, W}, {W, W, W}}},
        {"ScaleEagleFast copies a corner whose three pixels are equal",
         ScaleEagleFast,
         {{a, a, W}, {a, W, W}, {W, W, W}},
         1,
         1,
         {{a, W}, {W, W}}},
        {"ScaleEagleFast needs all three equal",
         ScaleEagleFast,
         {{a, a, W}, {K, W, W}, {W, W, W}},
         1,
         1,
         {{W, W}, {W, W}}},
    });
}

TEST(PixelArtScalerRules, Scale2xAndScale3xBySimilarity) {
    const Rows mixedCorner = {{W, K, W}, {N, e, 0x80FFFFFF}, {W, 0x80FFFFFF, W}};
    const Rows topEdge = {{K, N, K}, {K, W, M}, {W, W, W}};
    CheckBlocks({
        // B and D are similar (0 and 0x30): their mean 0x18, opaque; H and F mean to opaque
        // white; the rest is the translucent centre.
        {"Scale2x mixes similar pairs", Scale2x, mixedCorner, 1, 1, {{Gray(0x18), e}, {e, W}}},
        {"Scale2x leaves the block alone when D and F are similar",
         Scale2x,
         {{W, K, W}, {K, e, N}, {W, W, W}},
         1,
         1,
         {{e, e}, {e, e}}},
        // (5 * 0x18 + 3 * 0xFF) / 8 = 110.625.
        {"ScaleAdvInterp2x blends the mean 5:3 with the centre",
         ScaleAdvInterp2x,
         mixedCorner,
         1,
         1,
         {{Gray(0x6F), e}, {e, W}}},
        // D~B and B~F but D and F unlike: corners 0x18 and 0x48, the top edge Mix3 = 0x30.
        {"Scale3x mixes three on an edge between two set corners",
         Scale3x,
         topEdge,
         1,
         1,
         {{Gray(0x18), Gray(0x30), Gray(0x48)}, {W, W, W}, {W, W, W}}},
        {"Scale3x mixes two on an edge next to one corner",
         Scale3x,
         {{K, K, K}, {N, e, W}, {W, W, W}},
         1,
         1,
         {{Gray(0x18), Gray(0x18), e}, {e, e, W}, {e, e, W}}},
        // Corners (5 * 0x18 + 3 * 0xFF) / 8 -> 0x6F and (5 * 0x48 + 3 * 0xFF) / 8 -> 0x8D; the
        // edge is not blended.
        {"ScaleAdvInterp3x blends the corners only",
         ScaleAdvInterp3x,
         topEdge,
         1,
         1,
         {{Gray(0x6F), Gray(0x30), Gray(0x8D)}, {W, W, W}, {W, W, W}}},
    });
}

TEST(PixelArtScalerRules, Eagle) {
    const Rows twoCorners = {{K, N, M}, {K, e, M}, {W, W, W}};
    CheckBlocks({
        {"ScaleEagle2x mixes a corner whose three pixels are similar",
         ScaleEagle2x,
         {{K, N, W}, {K, e, W}, {W, W, W}},
         1,
         1,
         {{Gray(0x10), e}, {e, W}}},
        // Corners Mix3(K, N, K) = 0x10 and Mix3(M, N, M) = 0x50; the edge between them 0x30.
        {"ScaleEagle3x joins two set corners along their edge",
         ScaleEagle3x,
         twoCorners,
         1,
         1,
         {{Gray(0x10), Gray(0x30), Gray(0x50)}, {e, e, e}, {e, e, e}}},
        {"ScaleEagle3xB sets the corners only",
         ScaleEagle3xB,
         twoCorners,
         1,
         1,
         {{Gray(0x10), e, Gray(0x50)}, {e, e, e}, {e, e, e}}},
    });
}

TEST(PixelArtScalerRules, Des2AndScl) {
    // D (translucent 0x30) is similar to B (black) and unlike F and H: the top-left test holds.
    // H and F (white) are similar, unlike D and B: the bottom-right test holds.
    const Rows picture = {{W, K, W}, {n, e, W}, {W, W, K}};
    CheckBlocks({
        // O0 = (3 * 0x30 + 0xFF) / 4 = 99.75; O3 = W(F, W(E, I; 3, 1); 3, 1) with the inner
        // (3 * 0xFF + 0) / 4 = 191.25 -> 191 and the outer (3 * 255 + 191) / 4 = 239.
        {"ScaleDES2 blends every output",
         ScaleDES2,
         picture,
         1,
         1,
         {{Gray(0x64), W}, {W, Gray(0xEF)}}},
        {"Scale2xSCL copies the side pixel where a test holds",
         Scale2xSCL,
         picture,
         1,
         1,
         {{n, e}, {e, W}}},
        // Elsewhere W(E, D; 3, 1) = (3 * 0xFF + 0x30) / 4 = 203.25 and W(E, F; 3, 1) = white.
        {"ScaleSuper2xSCL blends where no test holds",
         ScaleSuper2xSCL,
         picture,
         1,
         1,
         {{n, W}, {Gray(0xCB), W}}},
        // Brighten2x against E = 0xFF: 0x30 gives t = 0 and 127; 0xCB gives t = 151 and 203.
        {"ScaleUltra2xSCL brightens every output against the centre",
         ScaleUltra2xSCL,
         picture,
         1,
         1,
         {{Gray(0x7F), W}, {Gray(0xCB), W}}},
    });
}

// The 4 x 4 windows have the source pixel at (1, 1).
TEST(PixelArtScalerRules, Scale2xSaI) {
    CheckBlocks({
        // sA 0 and sD 0x8C are unlike, sB 0x64 and sC 0xC8 too. O1: sB ~ sE, sB ~ sD,
        // sA !~ sF, sA ~ sI give Mix3(0x64, 0x64, 0x8C) = 113.3; O2 Mix2(0, 0xC8);
        // O3 Mix4 = 440 / 4.
        {"no similar diagonal",
         Scale2xSaI,
         {{K, Gray(0x64), W, W},
          {W, K, Gray(0x64), W},
          {W, Gray(0xC8), Gray(0x8C), W},
          {W, W, W, W}},
         1,
         1,
         {{K, Gray(0x71)}, {Gray(0x64), Gray(0x6E)}}},
        // f = Mix2(sA, sD) = 0x18; O1 stays sA as f ~ sE and sB ~ sL; O2 = Mix2(f, sC) = 76.
        {"the falling diagonal alone",
         Scale2xSaI,
         {{W, K, W, W}, {W, a, W, W}, {W, Q, N, W}, {W, W, W, W}},
         1,
         1,
         {{a, a}, {Gray(0x4C), a}}},
        // e = Mix2(sB, sC) = 0x18; O1 = e as e ~ sF and sA ~ sH; O2 = Mix2(sA, e) = 139.5,
        // rounded to the even 140.
        {"the rising diagonal alone",
         Scale2xSaI,
         {{W, W, K, W}, {W, e, N, W}, {W, K, Q, W}, {W, W, W, W}},
         1,
         1,
         {{e, Gray(0x18)}, {Gray(0x8C), Gray(0x18)}}},
        // f black, e white; sG and sE side with e, every other pair with neither: r = 1.
        {"both diagonals, the vote keeps sA",
         Scale2xSaI,
         {{Q, W, Q, Q}, {W, a, W, Q}, {Q, W, K, Q}, {Q, Q, Q, Q}},
         1,
         1,
         {{a, Q}, {Q, a}}},
        {"both diagonals with similar means keep sA",
         Scale2xSaI,
         {{Q, Q, Q, Q}, {Q, a, N, Q}, {Q, N, K, Q}, {Q, Q, Q, Q}},
         1,
         1,
         {{a, a}, {a, a}}},
    });
}

TEST(PixelArtScalerRules, ScaleSuperSaI) {
    CheckBlocks({
        // p1 = p3 = Mix2(c2, c6) = 0x18; O0 = Mix2(Mix3(c2, c6, c1), c5) = Mix2(16, 255),
        // 135.5 -> 136; O2 keeps c2.
        {"the rising diagonal",
         ScaleSuperSaI,
         {{Q, Q, W, Q}, {Q, W, K, Q}, {K, n, Q, Q}, {Q, Q, Q, Q}},
         1,
         1,
         {{Gray(0x88), Gray(0x18)}, {n, Gray(0x18)}}},
        // p3 = W(Mix3(c3, c6, cA1), c2; 3, 1) = (3 * 16 + 128) / 4 = 44;
        // p1 = W(Mix3(c6, c3, cB1), c5; 3, 1) = (3 * 16 + 255) / 4 = 75.75.
        {"no similar diagonal",
         ScaleSuperSaI,
         {{W, K, Q, Q}, {Q, e, K, Q}, {Q, Q, N, Q}, {W, K, W, Q}},
         1,
         1,
         {{e, Gray(0x4C)}, {Q, Gray(0x2C)}}},
        // c4 and cB1 side with h (black) against g (white): r = 1 and the right column is g.
        {"both diagonals, the vote picks the rising one",
         ScaleSuperSaI,
         {{Q, K, Q, Q}, {K, a, W, Q}, {Q, e, K, Q}, {Q, Q, Q, Q}},
         1,
         1,
         {{a, W}, {e, W}}},
        // p1 = p3 = c5; O2 = Mix2(c2, Mix3(c5, c3, c4)) = Mix2(255, 16) -> 136.
        {"the falling diagonal",
         ScaleSuperSaI,
         {{Q, Q, Q, Q}, {K, a, Q, Q}, {Q, W, N, Q}, {Q, Q, W, Q}},
         1,
         1,
         {{a, a}, {Gray(0x88), a}}},
    });
}

TEST(PixelArtScalerRules, ScaleSuperEagle) {
    CheckBlocks({
        // W(u5, u2, u6; 6, 1, 1) = 383 / 8 -> 48; W(u6, u5, u3) = 832 / 8 = 104;
        // W(u2, u5, u3) = 1594 / 8 -> 199; W(u3, u2, u6) = 767 / 8 -> 96.
        {"no similar diagonal",
         ScaleSuperEagle,
         {{Q, Q, Q, Q}, {Q, K, Q, Q}, {Q, W, Gray(0x40), Q}, {Q, Q, Q, Q}},
         1,
         1,
         {{Gray(0x30), Gray(0x68)}, {Gray(0xC7), Gray(0x60)}}},
        // w = 0x18. o1: w ~ uB1 and w ~ uS1, W(Mix3(w, uB1, uS1), u6; 3, 1) = 327 / 4 -> 82;
        // o2: neither continuation, Mix2(w, u2) = 76.
        {"the falling diagonal",
         ScaleSuperEagle,
         {{Q, K, Q, Q}, {Q, a, W, Q}, {Q, Q, N, N}, {Q, Q, Q, Q}},
         1,
         1,
         {{a, Gray(0x52)}, {Gray(0x4C), a}}},
        // v = 0x18. o0: v ~ uB2 only, W(Mix2(v, uB2), u5; 3, 1) = 291 / 4 -> 73;
        // o3 = Mix2(v, u3) = 76.
        {"the rising diagonal",
         ScaleSuperEagle,
         {{Q, Q, K, Q}, {Q, W, K, Q}, {Q, N, Q, Q}, {Q, Q, Q, Q}},
         1,
         1,
         {{Gray(0x49), Gray(0x18)}, {Gray(0x18), Gray(0x4C)}}},
        {"both diagonals, no vote",
         ScaleSuperEagle,
         {{Q, Q, Q, Q}, {Q, a, W, Q}, {Q, W, K, Q}, {Q, Q, Q, Q}},
         1,
         1,
         {{a, W}, {W, a}}},
        // u1 and uA1 side with v (white): r = -1.
        {"both diagonals, the vote goes to the falling one",
         ScaleSuperEagle,
         {{Q, Q, Q, Q}, {Q, a, W, Q}, {W, W, K, Q}, {Q, W, Q, Q}},
         1,
         1,
         {{a, Q}, {Q, a}}},
        // u4 and uB1 side with w (black): r = 1.
        {"both diagonals, the vote goes to the rising one",
         ScaleSuperEagle,
         {{Q, K, Q, Q}, {K, a, W, Q}, {Q, W, K, Q}, {Q, Q, Q, Q}},
         1,
         1,
         {{Q, W}, {W, Q}}},
    });
}

TEST(PixelArtScalerRules, Epx) {
    // tl holds (B ~ D, B !~ C); E ~ F, so E is not isolated. Nothing sets an edge colour.
    const Rows oneCorner = {{W, K, W}, {N, e, W}, {W, W, W}};
    // As oneCorner with C black: tl and br hold, eT = Mix2(B, D) and eR = Mix2(F, H).
    const Rows twoCorners = {{W, K, K}, {N, e, W}, {W, W, W}};
    // E unlike all eight neighbours; tl (B ~ D) and br (H ~ F, both 0x80) hold.
    const Rows isolated = {{K, K, Q}, {N, e, Q}, {K, Q, K}};
    // E unlike all eight neighbours and B, D, F, H pairwise unlike: no corner flag holds.
    const Rows nothing = {{K, K, K}, {Gray(0x32), e, Gray(0x64)}, {K, Gray(0x96), K}};
    CheckBlocks({
        {"ScaleEpxB mixes a set corner", ScaleEpxB, oneCorner, 1, 1, {{Gray(0x18), e}, {e, e}}},
        {"ScaleEpxB leaves a block whose centre touches no side and whose diagonals agree",
         ScaleEpxB,
         {{K, K, K}, {N, e, Q}, {K, Q, K}},
         1,
         1,
         {{e, e}, {e, e}}},
        {"ScaleEpxB with two corners", ScaleEpxB, twoCorners, 1, 1, {{Gray(0x18), e}, {e, W}}},
        // (5 * 0x18 + 0xFF + 0xFF + 0xFF) / 8 = 110.625.
        {"ScaleEpxC blends a corner 5:1:1:1",
         ScaleEpxC,
         oneCorner,
         1,
         1,
         {{Gray(0x6F), W}, {W, W}}},
        // O0 = (5 * 24 + 24 + 255 + 255) / 8 = 81.75; O1 = (5 * 255 + 24 + 255 + 255) / 8.
        {"ScaleEpxC blends corners with the edge colours",
         ScaleEpxC,
         twoCorners,
         1,
         1,
         {{Gray(0x52), Gray(0xE2)}, {W, W}}},
        // W(E, kTL; 3, 1) = (765 + 24) / 4 -> 197; W(E, kBR; 3, 1) = (765 + 128) / 4 -> 223.
        {"ScaleEpxC blends an isolated centre 3:1 with the corners",
         ScaleEpxC,
         isolated,
         1,
         1,
         {{Gray(0xC5), W}, {W, Gray(0xDF)}}},
        {"ScaleEpxC on an isolated centre without corners gives it opaque",
         ScaleEpxC,
         nothing,
         1,
         1,
         {{W, W}, {W, W}}},
        {"ScaleEpxC leaves the block alone when D and F are similar",
         ScaleEpxC,
         {{W, K, W}, {K, e, N}, {W, W, W}},
         1,
         1,
         {{e, e}, {e, e}}},
        {"ScaleEpx3 sets corners and edge colours",
         ScaleEpx3,
         twoCorners,
         1,
         1,
         {{Gray(0x18), Gray(0x18), e}, {e, e, W}, {e, e, W}}},
        {"ScaleEpx3 on an isolated centre sets the corners only",
         ScaleEpx3,
         isolated,
         1,
         1,
         {{Gray(0x18), e, e}, {e, e, e}, {e, e, Gray(0x80)}}},
        {"ScaleEpx3 on an isolated centre without corners gives nine copies",
         ScaleEpx3,
         nothing,
         1,
         1,
         {{e, e, e}, {e, e, e}, {e, e, e}}},
    });
}

TEST(PixelArtScalerRules, DisplayImitations) {
    // Red 200, green 100, blue 50, alpha 0x80. Half: 100, 50, 25. Divided by 1.6 and rounded:
    // 125, 62.5 -> 62, 31.25 -> 31; those by 3.2: 39.06 -> 39, 19.4 -> 19, 9.7 -> 10.
    constexpr TPixel E = 0x80C86432u, R = 0xFFC80000u, G = 0xFF006400u, B = 0xFF000032u;
    constexpr TPixel half = 0x80643219u, dimmed = 0x807D3E1Fu, dark = 0x8027130Au;
    const Rows one = {{E}};
    CheckBlocks({
        {"ScanlineHorizontal darkens the right column",
         ScanlineHorizontal,
         one,
         0,
         0,
         {{E, half}, {E, half}}},
        {"ScanlineVertical darkens the bottom row",
         ScanlineVertical,
         one,
         0,
         0,
         {{E, E}, {half, half}}},
        {"ScaleMame2x dims the bottom row", ScaleMame2x, one, 0, 0, {{E, E}, {dimmed, dimmed}}},
        {"ScaleMame3x dims the middle row and darkens the bottom one",
         ScaleMame3x,
         one,
         0,
         0,
         {{E, E, E}, {dimmed, dimmed, dimmed}, {dark, dark, dark}}},
        // Red 13: 8.125 -> 8, then 2.5 -> 2; green 4: 2.5 -> 2, then 0.625 -> 1.
        {"ScaleMame3x rounds halves to even",
         ScaleMame3x,
         {{0xFF0D0400}},
         0,
         0,
         {{0xFF0D0400, 0xFF0D0400, 0xFF0D0400},
          {0xFF080200, 0xFF080200, 0xFF080200},
          {0xFF020100, 0xFF020100, 0xFF020100}}},
        {"ScaleMameRgb2x splits the channels", ScaleMameRgb2x, one, 0, 0, {{R, G}, {B, E}}},
        {"ScaleMameRgb3x splits the channels around a diagonal",
         ScaleMameRgb3x,
         one,
         0,
         0,
         {{E, G, B}, {B, E, R}, {R, G, E}}},
        // (200 + 100 + 50) div 3 = 116.
        {"ScaleOldTv2x splits the channels and adds gray",
         ScaleOldTv2x,
         one,
         0,
         0,
         {{R, G}, {B, Gray(116)}}},
    });
}

// Whole outputs of small pictures.
TEST(PixelArtScalerRules, WholeOutputs) {
    struct Case {
        const char* name;
        void (*scaler)(TQBitmap&);
        Rows picture, expected;
    };
    // Old TV stripes of a 2 x 2 picture: red, green and blue columns per pixel, then columns
    // 0, 2 and 4 moved down one row.
    constexpr TPixel R00 = 0xFF100000, G00 = 0xFF002000, B00 = 0xFF000030;
    constexpr TPixel R10 = 0xFF400000, G10 = 0xFF005000, B10 = 0xFF000060;
    constexpr TPixel R01 = 0xFF700000, G01 = 0xFF008000, B01 = 0xFF000090;
    constexpr TPixel R11 = 0xFFA00000, G11 = 0xFF00B000, B11 = 0xFF0000C0;
    const Case cases[] = {
        {"ScaleOldTv3x staggers the even columns",
         ScaleOldTv3x,
         {{0x10102030, 0x20405060}, {0x30708090, 0x40A0B0C0}},
         {{R00, G00, B00, R10, G10, B10},
          {R00, G00, B00, R10, G10, B10},
          {R00, G01, B00, R11, G10, B11},
          {R01, G01, B01, R11, G11, B11}}},
        // Pixel (0, 0) reads its missing neighbours from itself and from the white pixel:
        // no diagonal, W(K, K, e; 6, 1, 1) = 31.875 and W(e, K, e; 6, 1, 1) = 223.1.
        // Pixel (1, 0) sees white all round but for black on its left: the vote keeps it.
        {"ScaleSuperEagle reads beyond the edges as the edge pixels",
         ScaleSuperEagle,
         {{K, e}},
         {{Gray(0x20), Gray(0xDF), e, W}, {Gray(0x20), Gray(0xDF), W, e}}},
        {"HalveNearest takes the even pixels of an odd-sized picture",
         HalveNearest,
         {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}},
         {{1, 3}}},
        {"DoubleNearest repeats every pixel",
         DoubleNearest,
         {{a, W}},
         {{a, a, W, W}, {a, a, W, W}}},
        {"TripleNearest repeats every pixel",
         TripleNearest,
         {{a}, {W}},
         {{a, a, a}, {a, a, a}, {a, a, a}, {W, W, W}, {W, W, W}, {W, W, W}}},
    };
    for (const Case& c : cases) {
        TQBitmap picture = FromRows(c.picture);
        c.scaler(picture);
        EXPECT_EQ(FirstDifference(FromRows(c.expected), picture), "") << c.name;
    }
}

}  // namespace
