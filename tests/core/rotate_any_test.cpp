// Rotation by any angle: quarter turns and whole turns are exact; other angles agree with
// bilinear sampling computed here in double precision and with ImageMagick's rotation; colour
// does not bleed out of transparent areas.
#include "core/rotate_any.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "ops/geometry/quarter_turns.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace ops_fixtures;

TQBitmap Rotated(const TQBitmap& picture, double degrees) {
    TBitmap32 bitmap = QBitmapToBitmap32(picture);
    RotateAny(bitmap, degrees);
    return Bitmap32ToQBitmap(bitmap);
}

TQBitmap Turned(const TQBitmap& picture, void (*turn)(TQBitmap&)) {
    TQBitmap copy = CopyOf(picture);
    turn(copy);
    return copy;
}

TEST(RotateAny, WholeTurnsLeaveThePictureAsItWas) {
    const TQBitmap picture = NoisePicture(9, 6, 3);  // alphas of every kind, 0 included
    for (double degrees : {0.0, 360.0, -360.0, 720.0})
        EXPECT_EQ(FirstDifference(picture, Rotated(picture, degrees)), "") << degrees;
}

// On a square of odd side the centre is a pixel centre: a quarter turn moves every pixel onto
// another pixel's place, exactly as the quarter-turn operations do.
TEST(RotateAny, QuarterTurnsOfASquareEqualTheQuarterTurnOperations) {
    const TQBitmap square = NoisePicture(7, 7, 5);
    const struct {
        double degrees;
        void (*turn)(TQBitmap&);
    } cases[] = {{90, RotateLeft},  {-270, RotateLeft}, {180, Rotate180},
                 {-180, Rotate180}, {270, RotateRight}, {-90, RotateRight}};
    for (const auto& c : cases)
        EXPECT_EQ(FirstDifference(Turned(square, c.turn), Rotated(square, c.degrees)), "")
            << c.degrees;
}

// A 4 x 6 picture turned a quarter keeps its canvas: the turned 6 x 4 picture shows through
// its middle, one column cut off on each side, and the uncovered corners stay transparent.
TEST(RotateAny, QuarterTurnOfAnOblongShowsTheTurnedPictureWhereItReaches) {
    const TQBitmap picture = NoisePicture(4, 6, 6);
    const std::pair<double, void (*)(TQBitmap&)> cases[] = {{90, RotateLeft}, {-90, RotateRight}};
    for (const auto& [degrees, turn] : cases) {
        const TQBitmap turned = Turned(picture, turn), rotated = Rotated(picture, degrees);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool covered = y >= 1 && y <= 4;
                EXPECT_EQ(rotated.GetPixel(x, y), covered ? turned.GetPixel(x + 1, y - 1) : 0u)
                    << degrees << " at " << x << "," << y;
            }
        }
    }
}

// Each pixel centre turned back by the angle about the picture's centre, and the old picture
// sampled there bilinearly; only pixels whose four neighbours all lie inside are compared.
TEST(RotateAny, OtherAnglesSampleBilinearly) {
    const TQBitmap picture = GradientPicture(41, 30);
    TQBitmap plasma;
    TempDir dir;
    ASSERT_TRUE(WritePlasma(dir.File("p.png"), 41, 30));
    ASSERT_TRUE(PeerDecode(dir.File("p.png"), plasma));
    const TQBitmap* sources[] = {&picture, &plasma};
    for (const TQBitmap* source : sources) {
        for (double degrees : {17.0, 45.0, -123.5, 300.25}) {
            const TQBitmap rotated = Rotated(*source, degrees);
            const double angle = degrees * std::numbers::pi / 180;
            const double cx = 20, cy = 14.5;
            int compared = 0;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 41; ++x) {
                    const double sx = cx + (x - cx) * std::cos(angle) - (y - cy) * std::sin(angle);
                    const double sy = cy + (x - cx) * std::sin(angle) + (y - cy) * std::cos(angle);
                    const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
                    if (x0 < 0 || y0 < 0 || x0 + 1 >= 41 || y0 + 1 >= 30) continue;
                    const double fx = sx - x0, fy = sy - y0;
                    ++compared;
                    for (int shift = 0; shift < 32; shift += 8) {
                        const auto channel = [&](int px, int py) {
                            return double((source->GetPixel(px, py) >> shift) & 0xFF);
                        };
                        const double expected =
                            (1 - fy) * ((1 - fx) * channel(x0, y0) + fx * channel(x0 + 1, y0)) +
                            fy * ((1 - fx) * channel(x0, y0 + 1) + fx * channel(x0 + 1, y0 + 1));
                        const int actual = int((rotated.GetPixel(x, y) >> shift) & 0xFF);
                        ASSERT_NEAR(actual, expected, 1.0)
                            << degrees << " at " << x << "," << y << " shift " << shift;
                    }
                }
            }
            EXPECT_GT(compared, 41 * 30 / 3) << degrees;
        }
    }
}

// ImageMagick turns clockwise for positive angles, so it is given the angle negated. Pixels
// with a transparent neighbour within two pixels are left out: along the edges the two
// programs fade differently.
TEST(RotateAny, AgreesWithImageMagickInside) {
    TempDir dir;
    const std::string file = dir.File("plasma.png");
    ASSERT_TRUE(WritePlasma(file, 60, 44));
    TQBitmap picture;
    ASSERT_TRUE(PeerDecode(file, picture));
    for (double degrees : {17.0, 45.0, -123.5}) {
        TQBitmap theirs;
        ASSERT_TRUE(PeerDecode(file, theirs,
                               {"-virtual-pixel", "transparent", "-interpolate", "bilinear",
                                "-filter", "point", "-distort", "SRT", std::to_string(-degrees)}));
        const TQBitmap ours = Rotated(picture, degrees);
        ASSERT_EQ(theirs.Width(), 60);
        int compared = 0;
        for (int y = 2; y < 42; ++y) {
            for (int x = 2; x < 58; ++x) {
                bool inside = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        inside &= AlphaOf(ours.GetPixel(x + dx, y + dy)) == 255 &&
                                  AlphaOf(theirs.GetPixel(x + dx, y + dy)) == 255;
                if (!inside) continue;
                ++compared;
                for (int shift = 0; shift < 24; shift += 8)
                    ASSERT_NEAR(int((ours.GetPixel(x, y) >> shift) & 0xFF),
                                int((theirs.GetPixel(x, y) >> shift) & 0xFF), 2)
                        << degrees << " at " << x << "," << y;
            }
        }
        EXPECT_GT(compared, 60 * 44 / 3) << degrees;
    }
}

// Opaque red beside transparent green: wherever the turned picture is partly transparent it
// is still pure red, only fainter.
TEST(RotateAny, TransparentColourDoesNotBleed) {
    TQBitmap picture(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) picture.SetPixel(x, y, x < 10 ? 0xFFFF0000u : 0x0000FF00u);
    const TQBitmap rotated = Rotated(picture, 33);
    int faded = 0;
    for (std::size_t i = 0; i < rotated.PixelCount(); ++i) {
        const TPixel p = rotated.Bits()[i];
        if (AlphaOf(p) == 0) continue;
        faded += AlphaOf(p) < 255;
        EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u) << std::hex << p;
    }
    EXPECT_GT(faded, 10);
}

}  // namespace
