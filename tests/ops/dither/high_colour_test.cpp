// High-colour bit layouts, with and without diffusion.
#include "ops/dither/high_colour.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

struct LayoutCase {
    int layout;
    TPixel in, out;
};

// The kept bits are not rescaled: five bits of 255 are 248. Unknown layouts are 565.
TEST(HighColor, KeepsTheTopBitsOfEachChannel) {
    const LayoutCase cases[] = {
        {565, 0xFFFFFFFF, 0xFFF8FCF8}, {555, 0xFFFFFFFF, 0xFFF8F8F8}, {444, 0xFFFFFFFF, 0xFFF0F0F0},
        {444, 0xFF1F1F1F, 0xFF101010}, {233, 0xFFFFFFFF, 0xFFC0E0E0}, {232, 0xFFFFFFFF, 0xFFC0E0C0},
        {232, 0x7F3F1F3F, 0x7F000000}, {565, 0x00070307, 0x00000000}, {0, 0xFFFFFFFF, 0xFFF8FCF8},
        {999, 0xFF123456, 0xFF103450},
    };
    for (const bool diffuse : {false, true}) {
        for (const LayoutCase& c : cases) {
            // One pixel is all frame, so diffusion cannot change it; a flat picture without
            // diffusion is the same value everywhere.
            TQBitmap single = Uniform(1, 1, c.in);
            HighColor(single, c.layout, diffuse);
            EXPECT_EQ(single.GetPixel(0, 0), c.out)
                << c.layout << " " << std::hex << c.in << (diffuse ? " diffused" : "");
            TQBitmap flat = Uniform(5, 4, c.in);
            HighColor(flat, c.layout, false);
            EXPECT_EQ(FirstDifference(Uniform(5, 4, c.out), flat), "") << c.layout;
        }
    }
}

// A slow reading of the rules: the inner pixels row by row with the Floyd-Steinberg shares per
// channel, each added exactly and limited, then truncated; then the frame without diffusion.
TQBitmap Reference(const TQBitmap& picture, const int bits[3], bool diffuse) {
    const int width = picture.Width(), height = picture.Height();
    std::vector<int> values[3];
    for (int c = 0; c < 3; ++c) {
        for (std::size_t i = 0; i < picture.PixelCount(); ++i)
            values[c].push_back(int((picture.Bits()[i] >> (16 - 8 * c)) & 0xFF));
    }
    const auto keep = [](int value, int kept) { return (value >> (8 - kept)) << (8 - kept); };
    const auto add = [](int& target, int error, int weight) {
        const long double sum = target + (long double)(error * weight) / 16;
        target = sum > 255 ? 255 : (sum < 0 ? 0 : int(sum));
    };
    for (int y = 1; y <= height - 2; ++y) {
        for (int x = 1; x <= width - 2; ++x) {
            for (int c = 0; c < 3; ++c) {
                std::vector<int>& v = values[c];
                const int old = v[y * width + x];
                v[y * width + x] = keep(old, bits[c]);
                if (!diffuse) continue;
                const int error = old - v[y * width + x];
                add(v[y * width + x + 1], error, 7);
                add(v[(y + 1) * width + x - 1], error, 3);
                add(v[(y + 1) * width + x], error, 5);
                add(v[(y + 1) * width + x + 1], error, 1);
            }
        }
    }
    TQBitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            int channel[3];
            for (int c = 0; c < 3; ++c) channel[c] = keep(values[c][i], bits[c]);
            result.SetPixel(x, y,
                            PackARGB(std::uint8_t(channel[0]), std::uint8_t(channel[1]),
                                     std::uint8_t(channel[2]), AlphaOf(picture.Bits()[i])));
        }
    }
    return result;
}

TEST(HighColor, MatchesTheLiteralRules) {
    const struct {
        int layout;
        int bits[3];
    } layouts[] = {
        {232, {2, 3, 2}}, {233, {2, 3, 3}}, {444, {4, 4, 4}}, {555, {5, 5, 5}}, {565, {5, 6, 5}}};
    for (const auto& layout : layouts) {
        for (const bool diffuse : {false, true}) {
            for (const auto& [width, height] :
                 {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 2}, {2, 5}, {19, 11}}) {
                for (const TQBitmap& original :
                     {NoisePicture(width, height, 11), GradientPicture(width, height, 90)}) {
                    TQBitmap picture = CopyOf(original);
                    HighColor(picture, layout.layout, diffuse);
                    EXPECT_EQ(FirstDifference(Reference(original, layout.bits, diffuse), picture),
                              "")
                        << layout.layout << (diffuse ? " diffused " : " ") << width << "x"
                        << height;
                }
            }
        }
    }
}

// What one pixel loses reaches its neighbours: a flat 0x1F under 444 is all 0x10 without
// diffusion and mixes 0x10 and 0x20 with it.
TEST(HighColor, DiffusionMixesLevels) {
    TQBitmap picture = Uniform(16, 16, 0xFF1F1F1F);
    HighColor(picture, 444, true);
    const auto colours = DistinctColours(picture);
    EXPECT_TRUE(colours.count(0xFF101010));
    EXPECT_TRUE(colours.count(0xFF202020));
}

}  // namespace
