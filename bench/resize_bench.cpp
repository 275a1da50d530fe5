// Resize Image and Replace Pixel on a 4000 x 3000 picture. Lanczos halving each side is timed
// beside ImageMagick's `convert -filter Lanczos -resize` of the same picture, as a whole
// process from PPM to PPM (the plain copy shows what reading and writing cost it). Replace
// Pixel is a single pass over the pixels and is expected at 300 megapixels/s or more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_fixtures.h"
#include "ops/colour/replace_pixel.h"
#include "ops/resize/resize_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const TBitmap32& Photo() {
    static const TBitmap32 photo = OpaqueNoiseBitmap(kWidth, kHeight);
    return photo;
}

void BM_ResizeLanczosHalf(benchmark::State& state) {
    for (auto _ : state) {
        TBitmap32 picture = Photo().Clone();
        ResizeImage(picture, kWidth / 2, kHeight / 2, "Lanczos");
        benchmark::DoNotOptimize(picture.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ResizeLanczosHalf)->UseRealTime()->Unit(benchmark::kMillisecond);

// Threshold 0 compares whole colours; a threshold compares each channel.
void BM_ReplacePixel(benchmark::State& state) {
    TBitmap32 picture = Photo().Clone();
    const int threshold = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ReplacePixel(picture, 0x00808080u, 0x00FFFFFFu, threshold);
        benchmark::DoNotOptimize(picture.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ReplacePixel)->ArgName("threshold")->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ImageMagickLanczosHalf(benchmark::State& state, bool resize) {
    BenchImageMagickOnPpm(
        state, Photo(),
        resize ? std::vector<std::string>{"-filter", "Lanczos", "-resize", "2000x1500!"}
               : std::vector<std::string>{});
}
BENCHMARK_CAPTURE(BM_ImageMagickLanczosHalf, Resize, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageMagickLanczosHalf, CopyOnly, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
