// The kernel resampler: flat areas stay flat under every kernel, the box kernel duplicates
// pixels when enlarging, the kernels have their published shapes, and Mitchell resizing agrees
// with ImageMagick's.
#include "core/resampler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// Tests ResampleBitmap and KernelValue by filling small bitmaps, resampling them and comparing
// pixels, and by sampling kernel values at fixed distances. The last test builds a picture with
// ImageMagick's convert in a temporary directory, decodes it, resamples it here and there, and
// compares the two results channel by channel.
constexpr ResamplerKernel kAllKernels[] = {
    ResamplerKernel::Box,     ResamplerKernel::Cubic,   ResamplerKernel::Mitchell,
    ResamplerKernel::Hermite, ResamplerKernel::Spline,  ResamplerKernel::Blackman,
    ResamplerKernel::Hann,    ResamplerKernel::Hamming, ResamplerKernel::Lanczos};

TEST(Resampler, FlatColourStaysFlatUnderEveryKernel) {
    TBitmap32 flat(13, 7);
    flat.Fill(PackARGB(200, 17, 90, 128));
    for (ResamplerKernel kernel : kAllKernels) {
        // Targets that shrink, enlarge, and collapse the picture to a single pixel; a flat result
        // needs each kernel's weights to sum to one.
        for (auto [width, height] : {std::pair{5, 3}, std::pair{40, 29}, std::pair{1, 1}}) {
            const TBitmap32 out = ResampleBitmap(flat, width, height, kernel);
            ASSERT_EQ(out.Width(), width);
            ASSERT_EQ(out.Height(), height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(out.Pixel(x, y), PackARGB(200, 17, 90, 128))
                        << int(kernel) << " at " << x << "," << y;
        }
    }
}

TEST(Resampler, BoxDoublingDuplicatesPixels) {
    TBitmap32 source(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) source.ScanLine(y)[x] = PackARGB(x * 100, y * 200, 7, 255);
    const TBitmap32 out = ResampleBitmap(source, 6, 4, ResamplerKernel::Box);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(out.Pixel(x, y), source.Pixel(x / 2, y / 2));
}

TEST(Resampler, KernelShapes) {
    // Mitchell with B = C = 1/3 gives (6 - 2B)/6 = 16/18 at the centre.
    EXPECT_DOUBLE_EQ(KernelValue(ResamplerKernel::Mitchell, 0.0), 16.0 / 18.0);
    EXPECT_DOUBLE_EQ(KernelValue(ResamplerKernel::Mitchell, 1.0), 1.0 / 18.0);
    // The outer piece (-7|x|^3 + 36|x|^2 - 60|x| + 32)/18 at 1.5, with 1.5^3 = 3.375, 1.5^2 = 2.25
    // and 60*1.5 = 90.
    EXPECT_DOUBLE_EQ(KernelValue(ResamplerKernel::Mitchell, -1.5),
                     (-7 * 3.375 + 36 * 2.25 - 90 + 32) / 18.0);
    // Mitchell's support ends at 2.
    EXPECT_DOUBLE_EQ(KernelValue(ResamplerKernel::Mitchell, 2.0), 0.0);
    // Hermite 2|x|^3 - 3|x|^2 + 1 at 0.5 is 0.25 - 0.75 + 1 = 0.5.
    EXPECT_DOUBLE_EQ(KernelValue(ResamplerKernel::Hermite, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(KernelValue(ResamplerKernel::Cubic, 1.0), 0.0);
    for (ResamplerKernel kernel : {ResamplerKernel::Blackman, ResamplerKernel::Hann,
                                   ResamplerKernel::Hamming, ResamplerKernel::Lanczos}) {
        EXPECT_DOUBLE_EQ(KernelValue(kernel, 0.0), 1.0);
        // Near rather than equal, since the sine of a multiple of pi is not exactly zero in double
        // precision.
        EXPECT_NEAR(KernelValue(kernel, 1.0), 0.0, 1e-12);
        EXPECT_NEAR(KernelValue(kernel, 2.0), 0.0, 1e-12);
        // At 3 and beyond the value must be exactly zero.
        EXPECT_EQ(KernelValue(kernel, 3.0), 0.0);
    }
}

TEST(Resampler, EmptySizesGiveEmptyBitmaps) {
    TBitmap32 source(4, 4);
    EXPECT_TRUE(ResampleBitmap(source, 0, 5, ResamplerKernel::Mitchell).Empty());
    // An empty source with a nonzero target still yields a bitmap of the asked size.
    const TBitmap32 fromNothing = ResampleBitmap(TBitmap32(), 5, 5, ResamplerKernel::Mitchell);
    EXPECT_EQ(fromNothing.Width(), 5);
    EXPECT_EQ(fromNothing.Pixel(4, 4), 0u);  // nothing to stretch: transparent
}

// Mitchell shrinking and enlarging of a photo-like picture stays within a few levels of
// ImageMagick's own `-filter Mitchell -resize`.
TEST(Resampler, MitchellAgreesWithImageMagick) {
    TempDir dir;
    const std::string source = dir.File("source.png");
    // A fixed seed makes the plasma repeatable; the blur gives smooth, photo-like content.
    ASSERT_EQ(RunProgram({"convert", "-seed", "9", "-size", "160x120", "plasma:", "-blur", "0x1",
                          "-depth", "8", source}),
              0);
    TQBitmap raster;
    ASSERT_TRUE(PeerDecode(source, raster));
    const TBitmap32 bitmap = QBitmapToBitmap32(raster);
    for (auto [width, height] : {std::pair{53, 37}, std::pair{230, 170}}) {
        // The trailing "!" makes ImageMagick ignore the aspect ratio and give exactly this size.
        const std::string size = std::to_string(width) + "x" + std::to_string(height) + "!";
        const std::string resized = dir.File("resized.png");
        ASSERT_EQ(RunProgram({"convert", source, "-filter", "Mitchell", "-resize", size, "-depth",
                              "8", resized}),
                  0);
        TQBitmap expected;
        ASSERT_TRUE(PeerDecode(resized, expected));
        const TBitmap32 ours = ResampleBitmap(bitmap, width, height, ResamplerKernel::Mitchell);
        ASSERT_EQ(expected.Width(), width);
        double total = 0;
        int worst = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int shift : {0, 8, 16}) {
                    const int d = std::abs(int((expected.GetPixel(x, y) >> shift) & 0xFF) -
                                           int((ours.Pixel(x, y) >> shift) & 0xFF));
                    worst = std::max(worst, d);
                    total += d;
                }
        // ImageMagick computes in 16 bits and truncates to 8, which alone accounts for a mean
        // difference near 0.5.
        EXPECT_LE(worst, 3) << size;
        // Mean difference per channel: total over three channels of every pixel.
        EXPECT_LT(total / (3.0 * width * height), 0.75) << size;
    }
}

}  // namespace
