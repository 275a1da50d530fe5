// What every pixel-art scaler shares: its row in the effect table, its output size, the
// treatment of uniform pictures and of alpha, and edge pixels read through clamped reads.
#include "ops/pixel_art/scalers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"

namespace {

using namespace ops_fixtures;

// What each scaler is expected to do, by operation name.
struct Expectation {
    int effectId;
    const char* name;
    int across, down;  // output size factors; 0 for HalveNearest
    // The display imitations change the colour of a uniform picture.
    bool keepsUniformColour;
    // Per pixel of the block of a uniform translucent picture: 'k' keeps the alpha (a copy),
    // 'o' is opaque (a mix).
    const char* uniformAlpha;
};

constexpr Expectation kExpectations[] = {
    {12, "ScaleEagleFast", 2, 2, true, "kkkk"},
    {80, "ScaleEagle2x", 2, 2, true, "oooo"},
    {81, "ScaleEagle3x", 3, 3, true, "ooookoooo"},
    {82, "ScaleEagle3xB", 3, 3, true, "okokkkoko"},
    // Both diagonals similar and every vote -1: o1 and o2 are Mix2(w, v), o0 and o3 stay.
    {83, "ScaleSuperEagle", 2, 2, true, "kook"},
    {11, "Scale2xFast", 2, 2, true, "kkkk"},
    {84, "Scale2x", 2, 2, true, "kkkk"},
    {85, "Scale3x", 3, 3, true, "kkkkkkkkk"},
    {70, "Scale3xFast", 3, 3, true, "kkkkkkkkk"},
    {71, "Scale4xFast", 4, 4, true, "kkkkkkkkkkkkkkkk"},
    {86, "ScaleAdvInterp2x", 2, 2, true, "kkkk"},
    {87, "ScaleAdvInterp3x", 3, 3, true, "kkkkkkkkk"},
    {88, "ScaleDES2", 2, 2, true, "oooo"},
    {89, "Scale2xSaI", 2, 2, true, "kkkk"},
    {90, "ScaleSuperSaI", 2, 2, true, "kkkk"},
    {91, "ScaleEpxC", 2, 2, true, "kkkk"},
    {92, "ScaleEpxB", 2, 2, true, "kkkk"},
    {93, "ScaleEpx3", 3, 3, true, "kkkkkkkkk"},
    {94, "Scale2xSCL", 2, 2, true, "kkkk"},
    {95, "ScaleSuper2xSCL", 2, 2, true, "oooo"},
    {96, "ScaleUltra2xSCL", 2, 2, true, "oooo"},
    {97, "ScanlineHorizontal", 2, 2, false, "kkkk"},
    {98, "ScanlineVertical", 2, 2, false, "kkkk"},
    {99, "ScaleMame2x", 2, 2, false, "kkkk"},
    {100, "ScaleMame3x", 3, 3, false, "kkkkkkkkk"},
    {101, "ScaleMameRgb2x", 2, 2, false, "oook"},
    {102, "ScaleMameRgb3x", 3, 3, false, "koookoook"},
    {103, "ScaleOldTv2x", 2, 2, false, "oooo"},
    {104, "ScaleOldTv3x", 3, 2, false, "oooooo"},
    {105, "HalveNearest", 0, 0, true, "k"},
    {106, "DoubleNearest", 2, 2, true, "kkkk"},
    {107, "TripleNearest", 3, 3, true, "kkkkkkkkk"},
};

const PixelArtScaler* Find(std::string_view name) {
    for (const PixelArtScaler& scaler : PixelArtScalers())
        if (name == scaler.name) return &scaler;
    return nullptr;
}

TEST(PixelArtScalers, TableListsEveryScalerOnceWithItsEffectId) {
    EXPECT_EQ(PixelArtScalers().size(), std::size(kExpectations));
    std::set<int> ids;
    std::set<std::string> names;
    for (const PixelArtScaler& scaler : PixelArtScalers()) {
        EXPECT_TRUE(ids.insert(scaler.effectId).second) << scaler.effectId;
        EXPECT_TRUE(names.insert(scaler.name).second) << scaler.name;
        EXPECT_NE(scaler.run, nullptr) << scaler.name;
    }
    for (const Expectation& expected : kExpectations) {
        const PixelArtScaler* scaler = Find(expected.name);
        ASSERT_NE(scaler, nullptr) << expected.name;
        EXPECT_EQ(scaler->effectId, expected.effectId) << expected.name;
    }
}

TEST(PixelArtScalers, OutputSizes) {
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {5, 3}, {2, 7}, {1, 4}, {0, 0}, {0, 3}, {4, 0}};
    for (const Expectation& expected : kExpectations) {
        for (const auto& size : sizes) {
            TQBitmap picture = NoisePicture(size.width, size.height);
            Find(expected.name)->run(picture);
            const int width = expected.across ? size.width * expected.across : size.width / 2;
            const int height = expected.down ? size.height * expected.down : size.height / 2;
            EXPECT_EQ(picture.Width(), width)
                << expected.name << " on " << size.width << "x" << size.height;
            EXPECT_EQ(picture.Height(), height)
                << expected.name << " on " << size.width << "x" << size.height;
        }
    }
}

// A uniform picture: colour kept where the scaler keeps colours, alpha kept on copies and 255
// on mixes. A 1 x 1 picture has all neighbours equal to itself, so it behaves the same.
TEST(PixelArtScalers, UniformPictures) {
    for (const TPixel colour : {0xFF3A7BC4u, 0x803A7BC4u}) {
        for (const auto& size : {std::pair{1, 1}, std::pair{4, 3}}) {
            for (const Expectation& expected : kExpectations) {
                TQBitmap picture = Uniform(size.first, size.second, colour);
                Find(expected.name)->run(picture);
                const int across = expected.across ? expected.across : 1;
                const int down = expected.down ? expected.down : 1;
                for (int y = 0; y < picture.Height(); ++y) {
                    for (int x = 0; x < picture.Width(); ++x) {
                        const TPixel p = picture.GetPixel(x, y);
                        const char kind = expected.uniformAlpha[(y % down) * across + x % across];
                        const std::uint8_t alpha = kind == 'k' ? AlphaOf(colour) : 255;
                        ASSERT_EQ(AlphaOf(p), alpha)
                            << expected.name << " at " << x << "," << y << " of " << size.first
                            << "x" << size.second << " colour " << std::hex << colour;
                        if (expected.keepsUniformColour) {
                            ASSERT_EQ(p & 0xFFFFFFu, colour & 0xFFFFFFu)
                                << expected.name << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

// A picture of a few colours, some similar to each other and some translucent, so that the
// similarity rules fire often.
TQBitmap FewColourPicture(int width, int height, std::uint32_t seed) {
    const TPixel palette[] = {0xFF000000, 0xFF303030, 0x80606060, 0xFFFFFFFF,
                              0x40FFFFFF, 0xFF0E0000, 0xFFC86432, 0xFF808080};
    TQBitmap picture(width, height);
    std::uint32_t state = seed * 2654435761u + 7u;
    for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
        state = state * 1664525u + 1013904223u;
        picture.Bits()[i] = palette[(state >> 24) % std::size(palette)];
    }
    return picture;
}

// The picture with its edge pixels repeated `border` times outward on every side.
TQBitmap Widened(const TQBitmap& picture, int border) {
    TQBitmap wide(picture.Width() + 2 * border, picture.Height() + 2 * border);
    for (int y = 0; y < wide.Height(); ++y)
        for (int x = 0; x < wide.Width(); ++x)
            wide.SetPixel(x, y, picture.GetPixelClamped(x - border, y - border));
    return wide;
}

// Every scaler looks at most two pixels away, so scaling a picture gives the same pixels as
// scaling it widened by two repeated edge pixels and cutting the border off again: edge pixels
// follow the same rules as the rest, through clamped reads.
TEST(PixelArtScalers, EdgePixelsReadClampedNeighbours) {
    constexpr int kBorder = 2;
    const struct { int width, height; } sizes[] = {{1, 1}, {1, 3}, {4, 1}, {2, 2}, {6, 5}};
    std::uint32_t seed = 1;
    for (const Expectation& expected : kExpectations) {
        if (expected.across == 0) continue;  // HalveNearest reads no neighbours
        for (const auto& size : sizes) {
            for (int round = 0; round < 4; ++round) {
                const TQBitmap original = FewColourPicture(size.width, size.height, seed++);
                TQBitmap picture = CopyOf(original);
                TQBitmap wide = Widened(original, kBorder);
                Find(expected.name)->run(picture);
                Find(expected.name)->run(wide);
                TQBitmap inner(picture.Width(), picture.Height());
                for (int y = 0; y < inner.Height(); ++y)
                    for (int x = 0; x < inner.Width(); ++x)
                        inner.SetPixel(x, y,
                                       wide.GetPixel(x + kBorder * expected.across,
                                                     y + kBorder * expected.down));
                ASSERT_EQ(FirstDifference(inner, picture), "")
                    << expected.name << " on " << size.width << "x" << size.height;
            }
        }
    }
}

TEST(PixelArtScalers, Scale4xFastIsScale2xFastTwice) {
    TQBitmap picture = FewColourPicture(7, 5, 99);
    TQBitmap twice = CopyOf(picture);
    Scale4xFast(picture);
    Scale2xFast(twice);
    Scale2xFast(twice);
    EXPECT_EQ(FirstDifference(twice, picture), "");
}

TEST(PixelArtScalers, HalveNearestOfOnePixelWideIsEmpty) {
    TQBitmap picture = Uniform(1, 5, 0xFF123456);
    HalveNearest(picture);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.PixelCount(), 0u);
}

}  // namespace
