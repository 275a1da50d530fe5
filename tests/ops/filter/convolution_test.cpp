// The 3 x 3 convolution filters: their interiors against the filter computed directly from
// the weights in extended precision and against ImageMagick's convolution; the transparent
// frame; pictures without an interior; and the one-colour and threshold cases.
#include "ops/filter/convolution.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace ops_fixtures;

// The filter as the weights describe it: for each interior pixel and channel, the weighted sum
// in long double divided by the weight sum (1 when that is 0), saturated and truncated.
TQBitmap Reference(const TQBitmap& source, const std::array<double, 9>& weights) {
    double sum = 0;
    for (double weight : weights) sum += weight;
    if (sum == 0) sum = 1;
    TQBitmap out(source.Width(), source.Height());
    for (int y = 1; y < source.Height() - 1; ++y) {
        for (int x = 1; x < source.Width() - 1; ++x) {
            TPixel pixel = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                long double total = 0;
                for (int i = 0; i < 9; ++i) {
                    const TPixel n = source.GetPixel(x + i % 3 - 1, y + i / 3 - 1);
                    total += (long double)weights[std::size_t(i)] * ((n >> shift) & 0xFF);
                }
                pixel |= TPixel(ClampRealToByte(double(total / sum))) << shift;
            }
            out.SetPixel(x, y, pixel);
        }
    }
    return out;
}

struct Filter {
    const char* name;
    void (*run)(TQBitmap&);
    std::array<double, 9> weights;
};

const Filter kFilters[] = {
    {"Sharpen0", [](TQBitmap& b) { Sharpen(b, 0); }, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
    {"Sharpen25", [](TQBitmap& b) { Sharpen(b, 25); }, {0, -1, 0, -1, 5, -1, 0, -1, 0}},
    {"Sharpen100", [](TQBitmap& b) { Sharpen(b, 100); }, {0, -4, 0, -4, 17, -4, 0, -4, 0}},
    {"SmartBlur255", [](TQBitmap& b) { SmartBlur(b, 255); }, {1, 2, 1, 2, 4, 2, 1, 2, 1}},
    {"FindEdges", FindEdges, {0, 1, 0, 1, -4, 1, 0, 1, 0}},
    {"EnhanceEdges", EnhanceEdges, {0, 0, 0, -1, 1, 0, 0, 0, 0}},
    {"Emboss", Emboss, {-2, -1, 0, -1, 1, 1, 0, 1, 2}},
};

class Convolutions : public ::testing::TestWithParam<Filter> {};

// Widths around the groups of pixels the filters work on, and a picture large enough to be
// split between cores.
TEST_P(Convolutions, MatchTheWeightsWithATransparentFrame) {
    for (const auto& [w, h] : {std::pair{3, 3}, {4, 5}, {9, 4}, {13, 7}, {611, 459}}) {
        const TQBitmap original = NoisePicture(w, h, 8);
        TQBitmap picture = CopyOf(original);
        GetParam().run(picture);
        ASSERT_EQ(FirstDifference(Reference(original, GetParam().weights), picture), "")
            << w << "x" << h;
    }
}

TEST_P(Convolutions, PicturesWithoutInteriorBecomeTransparent) {
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 9}, {9, 2}, {0, 0}}) {
        TQBitmap picture = Uniform(w, h, 0xFF808080u);
        GetParam().run(picture);
        ASSERT_EQ(FirstDifference(TQBitmap(w, h), picture), "") << w << "x" << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, Convolutions, ::testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

// The sharpen weights -a/25 are not whole for most amounts: on one colour the interior still
// keeps it exactly, where rounding could lose a level.
TEST(Convolution, OneColourInteriors) {
    const TPixel colour = 0x80C86432u;  // translucent; written pixels become opaque
    const struct {
        const char* name;
        void (*run)(TQBitmap&);
        TPixel inside;
    } cases[] = {
        {"FindEdges", FindEdges, 0xFF000000u},
        {"EnhanceEdges", EnhanceEdges, 0xFF000000u},
        {"Emboss", Emboss, 0xFFC86432u},
        {"Sharpen20", [](TQBitmap& b) { Sharpen(b, 20); }, 0xFFC86432u},
        {"Sharpen63", [](TQBitmap& b) { Sharpen(b, 63); }, 0xFFC86432u},
    };
    for (const auto& c : cases) {
        TQBitmap picture = Uniform(6, 5, colour);
        c.run(picture);
        TQBitmap expected(6, 5);
        for (int y = 1; y < 4; ++y)
            for (int x = 1; x < 5; ++x) expected.SetPixel(x, y, c.inside);
        EXPECT_EQ(FirstDifference(expected, picture), "") << c.name;
    }
    // Every gray level and amount.
    for (int amount = 0; amount <= 100; ++amount) {
        for (int gray = 0; gray < 256; gray += 5) {
            TQBitmap picture = Uniform(3, 3, 0xFF000000u | TPixel(gray) * 0x010101u);
            Sharpen(picture, amount);
            ASSERT_EQ(picture.GetPixel(1, 1), 0xFF000000u | TPixel(gray) * 0x010101u) << amount;
        }
    }
}

// Threshold 0 keeps every pixel the blur moved at all; the others, and the whole interior at
// 255, take the blur. The frame is judged against the blur's transparent frame.
TEST(Convolution, SmartBlurThresholds) {
    const TQBitmap original = NoisePicture(9, 8, 6);
    TQBitmap blurred = CopyOf(original);
    SmartBlur(blurred, 255);

    TQBitmap keepMoved = CopyOf(original);
    SmartBlur(keepMoved, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 9; ++x) {
            const TPixel in = original.GetPixel(x, y), blur = blurred.GetPixel(x, y);
            const bool same = ((in ^ blur) & 0xFFFFFF) == 0;
            EXPECT_EQ(keepMoved.GetPixel(x, y), same ? blur : in) << x << "," << y;
        }
    }
    // A frame pixel whose channels are all at most the threshold becomes transparent; the
    // interior of one colour is the colour, opaque.
    TQBitmap picture = Uniform(4, 4, 0x40141E0Au);  // 20, 30, 10
    picture.SetPixel(0, 0, 0x40141E1Fu);            // blue 31
    SmartBlur(picture, 30);
    EXPECT_EQ(picture.GetPixel(0, 0), 0x40141E1Fu);
    EXPECT_EQ(picture.GetPixel(3, 0), 0u);
    EXPECT_EQ(picture.GetPixel(2, 2), 0xFF141E0Au);
}

// ImageMagick's convolution on a plasma picture: the same interior within one level (it
// rounds where we truncate). Its kernel is applied turned by half a turn, so the emboss
// weights are given to it reversed.
TEST(Convolution, InteriorMatchesImageMagick) {
    TempDir dir;
    const std::string file = dir.File("plasma.png");
    ASSERT_TRUE(WritePlasma(file, 64, 48));
    TQBitmap original;
    ASSERT_TRUE(PeerDecode(file, original));
    const struct {
        const char* name;
        void (*run)(TQBitmap&);
        const char* kernel;
    } cases[] = {
        {"Sharpen20", [](TQBitmap& b) { Sharpen(b, 20); }, "3x3: 0,-0.8,0 -0.8,4.2,-0.8 0,-0.8,0"},
        {"Emboss", Emboss, "3x3: 2,1,0 1,1,-1 0,-1,-2"},
    };
    for (const auto& c : cases) {
        TQBitmap theirs;
        ASSERT_TRUE(PeerDecode(file, theirs, {"-morphology", "Convolve", c.kernel}));
        TQBitmap ours = CopyOf(original);
        c.run(ours);
        for (int y = 1; y < 47; ++y)
            for (int x = 1; x < 63; ++x) theirs.SetPixel(x, y, theirs.GetPixel(x, y) | 0xFF000000u);
        TQBitmap inner(62, 46), innerTheirs(62, 46);
        for (int y = 1; y < 47; ++y) {
            for (int x = 1; x < 63; ++x) {
                inner.SetPixel(x - 1, y - 1, ours.GetPixel(x, y));
                innerTheirs.SetPixel(x - 1, y - 1, theirs.GetPixel(x, y));
            }
        }
        EXPECT_EQ(FirstDifference(innerTheirs, inner, 1), "") << c.name;
    }
}

}  // namespace
