// Geometry, convolution and noise on a 4000 x 3000 photograph-like picture. Goals: flips and
// quarter turns 300 megapixels/s or more; the 3 x 3 filters 60 megapixels/s per core with every
// core at work; the Gaussian blur of radius 20 at 50 megapixels/s; rotation by any angle at 60;
// the noise operations at 100. Items per second are by the wall clock, without the copy of the
// picture each run starts from; the CPU column adds up the time of all threads, so the pixels
// over it give the rate per core. ImageMagick's quarter turn and blur of the same picture, PPM
// to PPM, are timed beside ours; "copy" is the same process doing nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_fixtures.h"
#include "core/bitmap32.h"
#include "core/gaussian_blur.h"
#include "core/qbitmap.h"
#include "core/random_source.h"
#include "core/rotate_any.h"
#include "ops/filter/convolution.h"
#include "ops/filter/enhance_text.h"
#include "ops/filter/intelligent_blur.h"
#include "ops/geometry/doubling.h"
#include "ops/geometry/quarter_turns.h"
#include "ops/noise/noise.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth colour fields with fine grain, opaque.
TQBitmap PhotoLikePicture() {
    TQBitmap picture(kWidth, kHeight);
    std::uint32_t state = 0x7F4A7C15u;
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = picture.ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 28) - 8;
            const double u = x / double(kWidth), v = y / double(kHeight);
            const auto channel = [&](double value) {
                return static_cast<std::uint8_t>(ClampToByte(int(value) + grain));
            };
            row[x] = PackARGB(channel(128 + 100 * std::sin(7.0 * u + 3.0 * v)),
                              channel(120 + 90 * std::cos(5.0 * v - 4.0 * u * v)),
                              channel(110 + 100 * std::sin(11.0 * u * u + 6.0 * v)), 255);
        }
    }
    return picture;
}

const TQBitmap& Picture() {
    static const TQBitmap picture = PhotoLikePicture();
    return picture;
}

template <typename Picture>
Picture CopyOf(const TQBitmap& source) {
    Picture copy(source.Width(), source.Height());
    std::memcpy(copy.Bits(), source.Bits(), source.PixelCount() * sizeof(TPixel));
    return copy;
}

// Runs `operation` on a fresh copy of the picture per iteration; the copy is not timed.
template <typename Picture, typename Operation>
void RunOnCopies(benchmark::State& state, Operation operation) {
    for (auto _ : state) {
        state.PauseTiming();
        Picture copy = CopyOf<Picture>(::Picture());
        state.ResumeTiming();
        operation(copy);
        benchmark::DoNotOptimize(copy.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_Raster(benchmark::State& state, void (*operation)(TQBitmap&)) {
    RunOnCopies<TQBitmap>(state, operation);
}
#define RASTER_BENCH(name)                    \
    BENCHMARK_CAPTURE(BM_Raster, name, &name) \
        ->MeasureProcessCPUTime()             \
        ->UseRealTime()                       \
        ->Unit(benchmark::kMillisecond)
RASTER_BENCH(FlipVertical);
RASTER_BENCH(FlipHorizontal);
RASTER_BENCH(Rotate180);
RASTER_BENCH(RotateLeft);
RASTER_BENCH(RotateRight);
RASTER_BENCH(Mirror);
RASTER_BENCH(FindEdges);
RASTER_BENCH(EnhanceEdges);
RASTER_BENCH(Emboss);
RASTER_BENCH(EnhanceText);

void BM_RasterWithValue(benchmark::State& state, void (*operation)(TQBitmap&, int)) {
    const int value = int(state.range(0));
    SeedRandom(1);
    RunOnCopies<TQBitmap>(state, [&](TQBitmap& bitmap) { operation(bitmap, value); });
}
#define VALUE_BENCH(name, value)                       \
    BENCHMARK_CAPTURE(BM_RasterWithValue, name, &name) \
        ->Arg(value)                                   \
        ->MeasureProcessCPUTime()                      \
        ->UseRealTime()                                \
        ->Unit(benchmark::kMillisecond)
VALUE_BENCH(Sharpen, 20);
VALUE_BENCH(SmartBlur, 20);
VALUE_BENCH(IntelligentBlur, 20);
VALUE_BENCH(AddNoise, 15);
VALUE_BENCH(AddSaltPepper, 30);
VALUE_BENCH(AddFilmGrain, 30);

void BM_RotateAny(benchmark::State& state) {
    RunOnCopies<TBitmap32>(state, [](TBitmap32& bitmap) { RotateAny(bitmap, 17); });
}
BENCHMARK(BM_RotateAny)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_GaussianBlur(benchmark::State& state) {
    const double radius = double(state.range(0));
    RunOnCopies<TBitmap32>(state, [&](TBitmap32& bitmap) { GaussianBlur(bitmap, radius); });
}
BENCHMARK(BM_GaussianBlur)
    ->Arg(20)
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// ImageMagick as a whole process from PPM to PPM, with `operation` between input and output.
void BM_ImageMagick(benchmark::State& state, std::vector<std::string> operation) {
    BenchImageMagickOnPpm(state, Picture(), operation);
}
BENCHMARK_CAPTURE(BM_ImageMagick, Rotate90, std::vector<std::string>{"-rotate", "90"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageMagick, Blur0x10, std::vector<std::string>{"-blur", "0x10"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageMagick, CopyOnly, std::vector<std::string>{})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
