// Resize Canvas: the anchors' offsets with odd differences truncated toward zero, the white
// canvas around the picture, crops, and the result beside ImageMagick's -gravity -extent.
#include "ops/resize/resize_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "ops/effect_table.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace ops_fixtures;

// Offsets are the new size minus the old, scaled by the anchor: growing 100 to 120 gives 20, so
// centre is 10 and right is 20; shrinking 101 to 50 gives -51, and centre is -51 / 2 = -25,
// truncated toward zero. The empty anchor and lowercase "br" get the centre offsets here.
TEST(ResizeCanvas, AnchorOffsets) {
    const struct {
        const char* anchor;
        int x, y;          // growing 100x100 to 120x110
        int cropX, cropY;  // shrinking 101x101 to 50x50
    } kCases[] = {
        {"TL", 0, 0, 0, 0},    {"T", 10, 0, -25, 0},    {"TR", 20, 0, -51, 0},
        {"L", 0, 5, 0, -25},   {"C", 10, 5, -25, -25},  {"R", 20, 5, -51, -25},
        {"BL", 0, 10, 0, -51}, {"B", 10, 10, -25, -51}, {"BR", 20, 10, -51, -51},
        {"", 10, 5, -25, -25}, {"br", 10, 5, -25, -25},
    };
    for (const auto& c : kCases) {
        const CanvasOffset grown = CanvasAnchorOffset(c.anchor, 100, 100, 120, 110);
        EXPECT_EQ(grown.x, c.x) << c.anchor;
        EXPECT_EQ(grown.y, c.y) << c.anchor;
        const CanvasOffset cropped = CanvasAnchorOffset(c.anchor, 101, 101, 50, 50);
        EXPECT_EQ(cropped.x, c.cropX) << c.anchor;
        EXPECT_EQ(cropped.y, c.cropY) << c.anchor;
    }
}

TEST(ResizeCanvas, GrowingKeepsAlphaAndFillsOpaqueWhite) {
    TQBitmap picture = NoisePicture(3, 2);
    const TQBitmap original = CopyOf(picture);
    // Effect 79 receives only width, height and anchor, yet the new area must come out opaque
    // white.
    ApplyRasterEffect(79, picture, {6, 5, "BR"});
    ASSERT_EQ(picture.Width(), 6);
    ASSERT_EQ(picture.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            // Anchored bottom-right, the 3x2 picture lands at offset (6 - 3, 5 - 2) = (3, 3).
            const bool old = x >= 3 && y >= 3;
            EXPECT_EQ(picture.GetPixel(x, y), old ? original.GetPixel(x - 3, y - 3) : kOpaqueWhite)
                << x << "," << y;
        }
}

TEST(ResizeCanvas, SmallerCanvasCropsFromTheMiddle) {
    TQBitmap picture = NoisePicture(101, 101);
    const TQBitmap original = CopyOf(picture);
    // Centre offset is (50 - 101) / 2 = -25, so output (0, 0) reads source (25, 25).
    ResizeCanvas(picture, 50, 50, "C", 0xFFFFFF);
    ASSERT_EQ(picture.Width(), 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(picture.GetPixel(x, y), original.GetPixel(x + 25, y + 25)) << x << "," << y;
}

TEST(ResizeCanvas, CanvasBesideThePictureIsAllFill) {
    // A canvas shifted wholly off the picture (1x1 anchored bottom-right of a 5x5) keeps one
    // pixel; a wide, flat canvas crops rows and adds columns at once.
    TQBitmap picture = NoisePicture(5, 5);
    const TQBitmap original = CopyOf(picture);
    // Offset (1 - 5, 1 - 5) = (-4, -4) leaves only source pixel (4, 4) inside the canvas.
    ResizeCanvas(picture, 1, 1, "BR", 0);
    EXPECT_EQ(picture.GetPixel(0, 0), original.GetPixel(4, 4));
    picture = CopyOf(original);
    // Anchor "L" gives y offset (1 - 5) / 2 = -2, keeping row 2; columns 5 to 8 are new and get
    // the fill with alpha 0xFF.
    ResizeCanvas(picture, 9, 1, "L", 0x123456);
    EXPECT_EQ(picture.GetPixel(0, 0), original.GetPixel(0, 2));
    EXPECT_EQ(picture.GetPixel(5, 0), 0xFF123456u);
}

TEST(ResizeCanvas, SizesOutsideTheLimitsLeaveThePicture) {
    // A zero height, a negative height and a width of 16001 are each rejected, and the translucent
    // pixels stay untouched.
    for (auto [width, height] : {std::pair{0, 4}, std::pair{4, -1}, std::pair{16001, 4}}) {
        TQBitmap picture = Uniform(3, 2, 0x80112233u);
        ResizeCanvas(picture, width, height, "C", 0xFFFFFF);
        EXPECT_EQ(picture.Width(), 3);
        EXPECT_EQ(picture.GetPixel(2, 1), 0x80112233u);
    }
}

TEST(ResizeCanvas, SameAsImageMagickExtent) {
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    const std::string source = dir.File("source.ppm");
    ASSERT_TRUE(WritePlasma(source, 100, 100));
    TQBitmap original;
    ASSERT_TRUE(PeerDecode(source, original));
    const struct {
        const char* anchor;
        const char* gravity;
        const char* size;
        int width, height;
    } kCases[] = {{"BR", "SouthEast", "120x110", 120, 110},
                  {"C", "Center", "120x110", 120, 110},
                  {"TR", "NorthEast", "61x130", 61, 130}};
    for (const auto& c : kCases) {
        const std::string extended = dir.File("extended.ppm");
        // Each case writes over the same output file, which is decoded before the next run.
        ASSERT_EQ(RunProgram({"convert", source, "-gravity", c.gravity, "-background", "white",
                              "-extent", c.size, extended}),
                  0);
        TQBitmap expected;
        ASSERT_TRUE(PeerDecode(extended, expected));
        TQBitmap ours = CopyOf(original);
        ResizeCanvas(ours, c.width, c.height, c.anchor, 0xFFFFFF);
        // The compare covers both the kept pixels and the white fill.
        EXPECT_EQ(FirstDifference(expected, ours), "") << c.anchor;
    }
}

}  // namespace
