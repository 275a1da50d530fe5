// Resize Image: the names of the "Method" list choose the kernels, sizes outside 1..16000 change
// nothing, and every kernel shrinks a photo-like picture as ImageMagick's filter of that kind.
#include "ops/resize/resize_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ops/effect_table.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// Names must match exactly, case included: a lowercase spelling of a listed name gets the Lanczos
// fallback just like a name that is not on the list.
TEST(ResizeImage, NamesChooseKernelsAndUnknownNamesAreLanczos) {
    EXPECT_EQ(ResamplerByName("Nearest Neighbor"), ResamplerKernel::Box);
    EXPECT_EQ(ResamplerByName("Cubic"), ResamplerKernel::Cubic);
    EXPECT_EQ(ResamplerByName("Hamming"), ResamplerKernel::Hamming);
    EXPECT_EQ(ResamplerByName("Lanczos"), ResamplerKernel::Lanczos);
    EXPECT_EQ(ResamplerByName("lanczos"), ResamplerKernel::Lanczos);
    EXPECT_EQ(ResamplerByName(""), ResamplerKernel::Lanczos);
    EXPECT_EQ(ResamplerByName("nearest neighbor"), ResamplerKernel::Lanczos);
}

// A picture of one colour stays that colour under the box kernel, because each output pixel is
// filled from inputs that all hold the same value.
TEST(ResizeImage, EffectStretchesToTheNumbersGiven) {
    TBitmap32 picture(4, 2);
    picture.Fill(0xFF336699u);
    ApplyEffect(-1, picture, {10, 3, "Nearest Neighbor"});
    ASSERT_EQ(picture.Width(), 10);
    ASSERT_EQ(picture.Height(), 3);
    // The far corner (9, 2) shows that the last new column and row are filled too, not left at 0.
    EXPECT_EQ(picture.Pixel(9, 2), 0xFF336699u);
}

TEST(ResizeImage, SizesOutsideTheLimitsLeaveThePicture) {
    // The cases are a zero side, a negative side, one past the 16000 limit, and both sides far
    // past it. Each must leave the width, the height and the pixels unchanged.
    for (auto [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 5},
                                 std::pair{16001, 5}, std::pair{640000, 480000}}) {
        TBitmap32 picture(3, 2);
        picture.Fill(0x80112233u);
        // ResizeImage works on the bitmap in place, so a refused size shows up as the original 3 x
        // 2 picture.
        ResizeImage(picture, width, height, "Lanczos");
        EXPECT_EQ(picture.Width(), 3) << width << "x" << height;
        EXPECT_EQ(picture.Height(), 2);
        EXPECT_EQ(picture.Pixel(2, 1), 0x80112233u);
    }
}

// Shrinking to a quarter on each side, as from 4000 x 3000 to 1000 x 750, with each kernel
// beside ImageMagick's filter of the same shape (its "Catrom" is our Keys cubic).
TEST(ResizeImage, EveryKernelAgreesWithImageMagick) {
    // The test is skipped, not failed, where ImageMagick is not installed, because there is
    // nothing to compare against.
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    const std::string source = dir.File("source.png");
    // The fixed seed makes the plasma the same on every run. The blur softens it, and -depth 8
    // keeps one byte per channel so the comparison below is byte against byte.
    ASSERT_EQ(RunProgram({"convert", "-seed", "5", "-size", "240x180", "plasma:", "-blur", "0x1",
                          "-depth", "8", source}),
              0);
    TQBitmap raster;
    ASSERT_TRUE(PeerDecode(source, raster));
    const TBitmap32 original = QBitmapToBitmap32(raster);
    const struct {
        const char* method;
        const char* filter;
    } kPairs[] = {{"Nearest Neighbor", "Box"},
                  {"Cubic", "Catrom"},
                  {"Mitchell", "Mitchell"},
                  {"Hermite", "Hermite"},
                  {"Spline", "Spline"},
                  {"Blackman", "Blackman"},
                  {"Hann", "Hann"},
                  {"Hamming", "Hamming"},
                  {"Lanczos", "Lanczos"}};
    for (const auto& pair : kPairs) {
        const std::string resized = dir.File("resized.png");
        // The "!" makes ImageMagick take 60x45 exactly instead of keeping the aspect ratio. Here
        // the ratio is the same either way: 240 / 4 and 180 / 4.
        ASSERT_EQ(RunProgram({"convert", source, "-filter", pair.filter, "-resize", "60x45!",
                              "-depth", "8", resized}),
                  0);
        TQBitmap expected;
        ASSERT_TRUE(PeerDecode(resized, expected));
        // Each kernel starts from a fresh copy of the unresized picture, not from the previous
        // kernel's result.
        TBitmap32 ours = original.Clone();
        ResizeImage(ours, 60, 45, pair.method);
        ASSERT_EQ(ours.Width(), 60);
        ASSERT_EQ(ours.Height(), 45);
        double total = 0;
        int worst = 0;
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 60; ++x)
                for (int shift : {0, 8, 16}) {
                    const int d = std::abs(int((expected.GetPixel(x, y) >> shift) & 0xFF) -
                                           int((ours.Pixel(x, y) >> shift) & 0xFF));
                    worst = std::max(worst, d);
                    total += d;
                }
        // No single channel may differ by more than 3 levels.
        EXPECT_LE(worst, 3) << pair.method;
        // The mean is taken over 3 × 60 × 45 = 8100 channel values, so the summed difference must
        // stay under 6075.
        EXPECT_LT(total / (3.0 * 60 * 45), 0.75) << pair.method;
    }
}

}  // namespace
