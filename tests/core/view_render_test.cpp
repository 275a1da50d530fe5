// The view's renderer: every visible area at every scale gives exactly the pixels of the whole
// picture resampled with ResampleBitmap, whether it is computed fresh, taken from the kept tiles
// or lies partly or wholly outside the picture; kept work follows the generation, scale and
// kernel; odd scales and shapes neither crash nor allocate whole enlarged pictures.
#include "core/view_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/resampler.h"

namespace {

TBitmap32 RandomPicture(int width, int height, std::uint32_t seed) {
    TBitmap32 picture(width, height);
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < picture.PixelCount(); ++i) picture.Bits()[i] = TPixel(random());
    return picture;
}

struct Area {
    int left, top, width, height;
};

// Checks that `actual` (width x height) is the area of `whole`, with 0 outside it.
::testing::AssertionResult MatchesCrop(const TBitmap32& whole, const Area& area,
                                       const TBitmap32& actual) {
    if (actual.Width() != area.width || actual.Height() != area.height)
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                             << ", wanted " << area.width << "x" << area.height;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const int wx = area.left + x, wy = area.top + y;
            const bool inside = wx >= 0 && wy >= 0 && wx < whole.Width() && wy < whole.Height();
            const TPixel wanted = inside ? whole.Pixel(wx, wy) : 0;
            if (actual.Pixel(x, y) != wanted)
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << " (stretched " << wx << "," << wy
                       << "): " << std::hex << actual.Pixel(x, y) << " instead of " << wanted;
        }
    }
    return ::testing::AssertionSuccess();
}

// Areas at the corners, along and across the edges, in the middle, around and outside the
// stretched picture of w x h.
std::vector<Area> AreasOf(int w, int h) {
    std::vector<Area> areas = {
        {0, 0, 9, 7},                          // top left corner
        {w - 9, h - 7, 9, 7},                  // bottom right corner
        {w - 5, 0, 5, 6},                      // top right corner
        {0, h - 4, 11, 4},                     // bottom left corner
        {-5, -4, 12, 10},                      // across the top left corner
        {w - 6, h - 5, 15, 11},                // across the bottom right corner
        {w - 3, -2, 10, h + 4},                // across the right edge, all the way down
        {-7, h / 2, w + 14, 3},                // a band wider than the picture
        {w / 3, h / 4, w / 2 + 1, h / 2 + 1},  // the middle
        {-3, -3, w + 6, h + 6},                // all of it and a frame
        {w + 3, 0, 8, 8},                      // wholly to the right
        {-20, -20, 10, 10},                    // wholly above left
        {0, h, w, 5},                          // just below
    };
    if (std::int64_t(w) * h <= 1500 * 1500) areas.push_back({0, 0, w, h});
    return areas;
}

int Stretched(int size, double scale) {
    return int(std::llround(size * scale));
}

struct PictureCase {
    int width, height;
    std::uint32_t seed;
};

constexpr PictureCase kPictures[] = {{37, 23, 1}, {200, 150, 2}};
constexpr double kScales[] = {0.05, 0.3, 0.37, 0.7, 1.0, 1.5, 2.77, 6.0, 16.0};
constexpr ResamplerKernel kViewKernels[] = {ResamplerKernel::Box, ResamplerKernel::Hermite};

std::string Name(const PictureCase& picture, double scale, ResamplerKernel kernel) {
    return std::to_string(picture.width) + "x" + std::to_string(picture.height) + " at " +
           std::to_string(scale) + " kernel " + std::to_string(int(kernel));
}

TEST(ViewRenderRegion, MatchesTheWholeResampleEverywhere) {
    for (const PictureCase& p : kPictures) {
        const TBitmap32 source = RandomPicture(p.width, p.height, p.seed);
        for (double scale : kScales) {
            const int w = Stretched(p.width, scale), h = Stretched(p.height, scale);
            for (ResamplerKernel kernel : {ResamplerKernel::Box, ResamplerKernel::Hermite,
                                           ResamplerKernel::Mitchell, ResamplerKernel::Lanczos}) {
                const TBitmap32 whole = ResampleBitmap(source, w, h, kernel);
                for (const Area& a : AreasOf(w, h)) {
                    const TBitmap32 region =
                        ResampleRegion(source, w, h, kernel, a.left, a.top, a.width, a.height);
                    ASSERT_TRUE(MatchesCrop(whole, a, region))
                        << Name(p, scale, kernel) << " area " << a.left << "," << a.top << " "
                        << a.width << "x" << a.height;
                }
            }
        }
    }
}

TEST(ViewRender, MatchesTheWholeResampleEverywhere) {
    for (const PictureCase& p : kPictures) {
        const TBitmap32 source = RandomPicture(p.width, p.height, p.seed);
        for (double scale : kScales) {
            const int w = Stretched(p.width, scale), h = Stretched(p.height, scale);
            for (ResamplerKernel kernel : kViewKernels) {
                const TBitmap32 whole = ResampleBitmap(source, w, h, kernel);
                // One renderer through all the areas (kept tiles are reused and extended), and
                // a fresh one for each.
                ViewRenderer kept;
                for (const Area& a : AreasOf(w, h)) {
                    TBitmap32 view;
                    kept.Render(source, 1, scale, kernel, a.left, a.top, a.width, a.height, view);
                    ASSERT_TRUE(MatchesCrop(whole, a, view))
                        << Name(p, scale, kernel) << " kept, area " << a.left << "," << a.top << " "
                        << a.width << "x" << a.height;
                    ViewRenderer fresh;
                    fresh.Render(source, 1, scale, kernel, a.left, a.top, a.width, a.height, view);
                    ASSERT_TRUE(MatchesCrop(whole, a, view))
                        << Name(p, scale, kernel) << " fresh, area " << a.left << "," << a.top
                        << " " << a.width << "x" << a.height;
                }
            }
        }
    }
}

TEST(ViewRender, PanningAcrossTileBordersMatches) {
    const TBitmap32 source = RandomPicture(900, 700, 3);
    const double scale = 0.61;
    const int w = Stretched(900, scale), h = Stretched(700, scale);
    const TBitmap32 whole = ResampleBitmap(source, w, h, ResamplerKernel::Hermite);
    ViewRenderer renderer;
    TBitmap32 view;
    for (int step = 0; step < 12; ++step) {
        const Area a{step * 37 - 60, step * 29 - 40, 300, 200};
        renderer.Render(source, 5, scale, ResamplerKernel::Hermite, a.left, a.top, a.width,
                        a.height, view);
        ASSERT_TRUE(MatchesCrop(whole, a, view)) << "step " << step;
    }
}

TEST(ViewRender, KeptWorkIsReusedForTheSameGeneration) {
    TBitmap32 source = RandomPicture(60, 40, 4);
    const TBitmap32 before = ResampleBitmap(source, 30, 20, ResamplerKernel::Hermite);
    ViewRenderer renderer;
    TBitmap32 view;
    renderer.Render(source, 7, 0.5, ResamplerKernel::Hermite, 0, 0, 30, 20, view);
    ASSERT_TRUE(MatchesCrop(before, {0, 0, 30, 20}, view));
    // Changed behind the renderer's back, generation unchanged: the kept picture is shown,
    // which is how we know it was kept.
    source.Fill(PackARGB(1, 2, 3, 255));
    renderer.Render(source, 7, 0.5, ResamplerKernel::Hermite, 5, 5, 10, 10, view);
    EXPECT_TRUE(MatchesCrop(before, {5, 5, 10, 10}, view));
    // A new generation shows the new pixels.
    renderer.Render(source, 8, 0.5, ResamplerKernel::Hermite, 5, 5, 10, 10, view);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(view.Pixel(x, y), PackARGB(1, 2, 3, 255));
}

TEST(ViewRender, ChangesOfGenerationScaleAndKernelAreNeverStale) {
    TBitmap32 source = RandomPicture(200, 150, 5);
    ViewRenderer renderer;
    TBitmap32 view;
    std::uint64_t generation = 1;
    auto check = [&](double scale, ResamplerKernel kernel, const Area& a, const char* what) {
        const TBitmap32 whole =
            ResampleBitmap(source, Stretched(200, scale), Stretched(150, scale), kernel);
        renderer.Render(source, generation, scale, kernel, a.left, a.top, a.width, a.height, view);
        EXPECT_TRUE(MatchesCrop(whole, a, view)) << what;
    };
    check(0.5, ResamplerKernel::Hermite, {0, 0, 100, 75}, "first");
    check(0.25, ResamplerKernel::Hermite, {0, 0, 50, 38}, "scale changed");
    check(0.25, ResamplerKernel::Box, {0, 0, 50, 38}, "kernel changed");
    check(0.5, ResamplerKernel::Hermite, {10, 10, 60, 50}, "back to the first");
    // Changed in place, same size, new generation.
    source = RandomPicture(200, 150, 6);
    ++generation;
    check(0.5, ResamplerKernel::Hermite, {10, 10, 60, 50}, "picture changed in place");
    check(2.0, ResamplerKernel::Hermite, {100, 100, 60, 50}, "enlarged");
    source = RandomPicture(200, 150, 7);
    ++generation;
    check(2.0, ResamplerKernel::Hermite, {100, 100, 60, 50}, "enlarged, picture changed");
    check(0.5, ResamplerKernel::Hermite, {10, 10, 60, 50}, "shrunk, picture changed");
    // A new size under a new generation.
    source = RandomPicture(120, 90, 8);
    ++generation;
    const TBitmap32 whole = ResampleBitmap(source, 60, 45, ResamplerKernel::Hermite);
    renderer.Render(source, generation, 0.5, ResamplerKernel::Hermite, -5, -5, 80, 60, view);
    EXPECT_TRUE(MatchesCrop(whole, {-5, -5, 80, 60}, view));
    // After Forget the same triple is computed afresh.
    source.Fill(PackARGB(9, 9, 9, 9));
    renderer.Forget();
    renderer.Render(source, generation, 0.5, ResamplerKernel::Hermite, 0, 0, 4, 4, view);
    EXPECT_EQ(view.Pixel(3, 3), PackARGB(9, 9, 9, 9));
}

TEST(ViewRender, ReusedTargetIsClearedOutsideThePicture) {
    const TBitmap32 source = RandomPicture(20, 20, 9);
    ViewRenderer renderer;
    TBitmap32 view(30, 30);
    view.Fill(0xDEADBEEFu);
    renderer.Render(source, 1, 1.0, ResamplerKernel::Box, -5, -5, 30, 30, view);
    EXPECT_EQ(view.Pixel(0, 0), 0u);
    EXPECT_EQ(view.Pixel(29, 29), 0u);
    EXPECT_EQ(view.Pixel(5, 5), source.Pixel(0, 0));
}

TEST(ViewRender, BoxAtTwiceTheSizeGivesHardBlocks) {
    const TBitmap32 source = RandomPicture(37, 23, 10);
    ViewRenderer renderer;
    TBitmap32 view;
    renderer.Render(source, 1, 2.0, ResamplerKernel::Box, 3, 5, 50, 30, view);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(view.Pixel(x, y), source.Pixel((x + 3) / 2, (y + 5) / 2)) << x << "," << y;
}

TEST(ViewRender, BoxCentresOnPixelBordersMatchTheWholeResample) {
    // 2 -> 3 pixels puts the middle target pixel's centre on the border of the two source
    // pixels: the box then weighs both, in the region as in the whole resample.
    TBitmap32 source(2, 2);
    source.ScanLine(0)[0] = source.ScanLine(1)[0] = PackARGB(0, 0, 0, 255);
    source.ScanLine(0)[1] = source.ScanLine(1)[1] = PackARGB(200, 100, 50, 255);
    const TBitmap32 whole = ResampleBitmap(source, 3, 3, ResamplerKernel::Box);
    ASSERT_EQ(whole.Pixel(1, 1), PackARGB(100, 50, 25, 255));
    ViewRenderer renderer;
    TBitmap32 view;
    for (const Area& a : {Area{0, 0, 3, 3}, Area{1, 1, 1, 1}, Area{1, 0, 2, 3}}) {
        renderer.Render(source, 1, 1.5, ResamplerKernel::Box, a.left, a.top, a.width, a.height,
                        view);
        EXPECT_TRUE(MatchesCrop(whole, a, view));
    }
}

TEST(ViewRender, ThinPicturesAtTinyScales) {
    const TBitmap32 tall = RandomPicture(1, 100000, 11);
    const TBitmap32 wide = RandomPicture(100000, 1, 12);
    ViewRenderer renderer;
    TBitmap32 view;
    // round(1 * 0.006) = 0: nothing of the picture is visible.
    renderer.Render(tall, 1, 0.006, ResamplerKernel::Hermite, 0, 0, 1000, 600, view);
    ASSERT_EQ(view.Width(), 1000);
    ASSERT_EQ(view.Height(), 600);
    for (std::size_t i = 0; i < view.PixelCount(); ++i) ASSERT_EQ(view.Bits()[i], 0u);
    renderer.Render(wide, 2, 0.006, ResamplerKernel::Hermite, -10, -10, 1000, 600, view);
    for (std::size_t i = 0; i < view.PixelCount(); ++i) ASSERT_EQ(view.Bits()[i], 0u);
    // At 0.5 the column is 1 pixel wide and 50000 high.
    const TBitmap32 whole = ResampleBitmap(tall, 1, 50000, ResamplerKernel::Hermite);
    renderer.Render(tall, 1, 0.5, ResamplerKernel::Hermite, -3, 24800, 10, 600, view);
    EXPECT_TRUE(MatchesCrop(whole, {-3, 24800, 10, 600}, view));
}

TEST(ViewRender, HugeEnlargementsOnlyComputeTheVisiblePart) {
    // 16 x 30000 is 480000 pixels wide: far right, in hard blocks, without the whole of it.
    const TBitmap32 source = RandomPicture(30000, 3, 13);
    ViewRenderer renderer;
    TBitmap32 view;
    renderer.Render(source, 1, 16.0, ResamplerKernel::Box, 479000, 0, 1000, 60, view);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 1000; ++x)
            ASSERT_EQ(view.Pixel(x, y), source.Pixel((479000 + x) / 16, y / 16)) << x << "," << y;
    for (int x = 0; x < 1000; ++x) ASSERT_EQ(view.Pixel(x, 59), 0u);
    // Hermite there too, against the region resampler.
    renderer.Render(source, 1, 16.0, ResamplerKernel::Hermite, 240000, 10, 300, 20, view);
    const TBitmap32 region =
        ResampleRegion(source, 480000, 48, ResamplerKernel::Hermite, 240000, 10, 300, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(view.Pixel(x, y), region.Pixel(x, y));
}

TEST(ViewRender, UnusableScalesDrawNothing) {
    const TBitmap32 source = RandomPicture(50, 40, 14);
    ViewRenderer renderer;
    for (double scale :
         {0.0, -1.0, -0.5, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e300,
          1e9, std::numeric_limits<double>::denorm_min()}) {
        TBitmap32 view(20, 10);
        view.Fill(0xFFFFFFFFu);
        renderer.Render(source, 1, scale, ResamplerKernel::Hermite, 0, 0, 20, 10, view);
        ASSERT_EQ(view.Width(), 20);
        ASSERT_EQ(view.Height(), 10);
        for (std::size_t i = 0; i < view.PixelCount(); ++i)
            ASSERT_EQ(view.Bits()[i], 0u) << "scale " << scale;
    }
}

TEST(ViewRender, EmptyAreasAndPictures) {
    const TBitmap32 source = RandomPicture(50, 40, 15);
    ViewRenderer renderer;
    TBitmap32 view(5, 5);
    renderer.Render(source, 1, 1.0, ResamplerKernel::Box, 0, 0, 0, 10, view);
    EXPECT_TRUE(view.Empty());
    renderer.Render(source, 1, 1.0, ResamplerKernel::Box, 0, 0, -4, -4, view);
    EXPECT_EQ(view.Width(), 0);
    EXPECT_EQ(view.Height(), 0);
    renderer.Render(TBitmap32(), 2, 1.0, ResamplerKernel::Box, 0, 0, 8, 8, view);
    ASSERT_EQ(view.Width(), 8);
    for (std::size_t i = 0; i < view.PixelCount(); ++i) ASSERT_EQ(view.Bits()[i], 0u);
    // Areas at the far ends of int do not overflow.
    renderer.Render(source, 1, 1.0, ResamplerKernel::Box, std::numeric_limits<int>::max() - 3,
                    std::numeric_limits<int>::min(), 8, 8, view);
    for (std::size_t i = 0; i < view.PixelCount(); ++i) ASSERT_EQ(view.Bits()[i], 0u);
}

}  // namespace
