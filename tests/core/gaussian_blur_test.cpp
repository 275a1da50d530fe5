// The Gaussian blur: three box passes reach the Gaussian's variance for every radius; the
// blur, which works in bands of rows on several cores, equals the three passes done the plain
// way over the whole picture; it agrees with ImageMagick's Gaussian; flat areas stay flat and
// transparent pixels do not darken their neighbours.
#include "core/gaussian_blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace ops_fixtures;

TEST(GaussianBlur, ThreeBoxesHaveTheGaussiansVariance) {
    for (double sigma : {0.5, 0.6, 1.0, 2.5, 3.7, 10.0, 33.3, 50.0, 100.0}) {
        const BlurBox box = BoxForGaussian(sigma);
        EXPECT_NEAR(3 * box.Variance(), sigma * sigma, 1e-9 * sigma * sigma) << sigma;
        EXPECT_GE(box.end, 0.0) << sigma;
        EXPECT_LT(box.end, 1.0) << sigma;
    }
    // The box grows with the radius and never jumps: each radius of the dialog blurs a little
    // more than the one before.
    double previous = 0;
    for (int radius = 1; radius <= 100; ++radius) {
        const BlurBox box = BoxForGaussian(radius / 2.0);
        const double reach = box.radius + box.end;
        EXPECT_GT(reach, previous) << radius;
        previous = reach;
    }
}

// The three passes across and three down, each over the whole picture with the edge pixels
// repeated, in double precision; colour weighted by 128 * alpha + 1.
TQBitmap Reference(const TQBitmap& source, double radius) {
    const BlurBox box = BoxForGaussian(radius / 2);
    const int w = source.Width(), h = source.Height();
    std::vector<std::array<double, 4>> plane(std::size_t(w) * h), next(plane.size());
    for (std::size_t i = 0; i < plane.size(); ++i) {
        const TPixel p = source.Bits()[i];
        const double weight = 128.0 * AlphaOf(p) + 1;
        plane[i] = {weight, weight * RedOf(p), weight * GreenOf(p), weight * BlueOf(p)};
    }
    const double scale = 1 / (2 * box.radius + 1 + 2 * box.end);
    const auto pass = [&](bool across) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::array<double, 4> sum{};
                for (int j = -box.radius - 1; j <= box.radius + 1; ++j) {
                    const double share = std::abs(j) > box.radius ? box.end : 1.0;
                    const int sx = across ? std::clamp(x + j, 0, w - 1) : x;
                    const int sy = across ? y : std::clamp(y + j, 0, h - 1);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += share * plane[std::size_t(sy) * w + sx][c];
                }
                for (int c = 0; c < 4; ++c) next[std::size_t(y) * w + x][c] = sum[c] * scale;
            }
        }
        plane.swap(next);
    };
    for (bool across : {true, true, true, false, false, false}) pass(across);
    TQBitmap out(w, h);
    for (std::size_t i = 0; i < plane.size(); ++i) {
        const auto& s = plane[i];
        const auto channel = [](double v) {
            return TPixel(std::lround(std::clamp(v, 0.0, 255.0)));
        };
        out.Bits()[i] = channel((s[0] - 1) / 128) << 24 | channel(s[1] / s[0]) << 16 |
                        channel(s[2] / s[0]) << 8 | channel(s[3] / s[0]);
    }
    return out;
}

TQBitmap Blurred(const TQBitmap& picture, double radius) {
    TBitmap32 bitmap = QBitmapToBitmap32(picture);
    GaussianBlur(bitmap, radius);
    return Bitmap32ToQBitmap(bitmap);
}

// Small radii, radii that reach past the picture, and a picture tall enough to be split into
// bands, whose seams must not show.
TEST(GaussianBlur, EqualsThePlainThreePasses) {
    const struct {
        int width, height;
        double radius;
    } cases[] = {
        {7, 5, 1}, {7, 5, 3}, {9, 4, 20}, {1, 12, 5}, {12, 1, 5}, {31, 23, 7}, {240, 1200, 9},
    };
    for (const auto& c : cases) {
        const TQBitmap picture = NoisePicture(c.width, c.height, 9);
        EXPECT_EQ(FirstDifference(Reference(picture, c.radius), Blurred(picture, c.radius), 1), "")
            << c.width << "x" << c.height << " radius " << c.radius;
    }
}

TEST(GaussianBlur, SmallRadiiAndFlatAreas) {
    const TQBitmap picture = NoisePicture(6, 5, 2);
    for (double radius : {0.0, 0.5, 0.99, -3.0, std::nan("")})
        EXPECT_EQ(FirstDifference(picture, Blurred(picture, radius)), "") << radius;
    EXPECT_NE(FirstDifference(picture, Blurred(picture, 1)), "");
    for (TPixel colour : {0xFF123456u, 0x80FF8000u, 0x01FFFFFFu, 0x00808080u}) {
        const TQBitmap flat = Uniform(9, 7, colour);
        EXPECT_EQ(FirstDifference(flat, Blurred(flat, 13)), "") << std::hex << colour;
    }
}

// Opaque red beside transparent green: the blurred edge fades in alpha but stays red, while
// the transparent area keeps its own colour.
TEST(GaussianBlur, TransparentPixelsDoNotDarkenTheirNeighbours) {
    TQBitmap picture(30, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 30; ++x) picture.SetPixel(x, y, x < 15 ? 0xFFFF0000u : 0x0000FF00u);
    const TQBitmap blurred = Blurred(picture, 8);
    for (int x = 0; x < 30; ++x) {
        const TPixel p = blurred.GetPixel(x, 2);
        // Beside the faintest pixels the transparent ones' small share shows as one level.
        if (AlphaOf(p) > 0) {
            EXPECT_GE(RedOf(p), AlphaOf(p) < 8 ? 254 : 255) << x << std::hex << " " << p;
            EXPECT_LE(GreenOf(p), AlphaOf(p) < 8 ? 1 : 0) << x << std::hex << " " << p;
        }
    }
    EXPECT_LT(AlphaOf(blurred.GetPixel(15, 2)), 255);
    EXPECT_GT(AlphaOf(blurred.GetPixel(15, 2)), 0);
    EXPECT_EQ(blurred.GetPixel(29, 2), 0x0000FF00u);
}

// ImageMagick's Gaussian of the same deviation, away from the edges by three deviations.
TEST(GaussianBlur, AgreesWithImageMagicksGaussian) {
    TempDir dir;
    const std::string file = dir.File("plasma.png");
    ASSERT_TRUE(WritePlasma(file, 160, 120));
    TQBitmap picture;
    ASSERT_TRUE(PeerDecode(file, picture));
    for (double radius : {6.0, 20.0}) {
        const double sigma = radius / 2;
        TQBitmap theirs;
        ASSERT_TRUE(PeerDecode(file, theirs, {"-blur", "0x" + std::to_string(sigma)}));
        const TQBitmap ours = Blurred(picture, radius);
        const int margin = int(3 * sigma);
        for (int y = margin; y < 120 - margin; ++y)
            for (int x = margin; x < 160 - margin; ++x)
                for (int shift = 0; shift < 24; shift += 8)
                    ASSERT_NEAR(int((ours.GetPixel(x, y) >> shift) & 0xFF),
                                int((theirs.GetPixel(x, y) >> shift) & 0xFF), 3)
                        << "radius " << radius << " at " << x << "," << y;
    }
}

}  // namespace
