// Dithering and colour reduction on a 4000 x 3000 photograph-like picture: every error-diffusion
// operation is expected at 50 megapixels/s or more, and reducing to 256 colours with
// Floyd-Steinberg in under half a second. ImageMagick's run of the same reduction, on the same
// picture stored as PPM, is timed beside ours (its figure includes reading and writing the
// file; the plain copy shows that part alone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "bench/bench_fixtures.h"
#include "core/bitmap32.h"
#include "core/qbitmap.h"
#include "ops/common/quantizer.h"
#include "ops/dither/colour_reduction.h"
#include "ops/dither/error_diffusion.h"
#include "ops/dither/gray_levels.h"
#include "ops/dither/high_colour.h"
#include "ops/dither/ordered_dither.h"
#include "ops/dither/undither.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth colour fields with a little grain, so that the picture has the many close colours of
// a photograph and no pixel's error is zero by luck.
TQBitmap PhotoLikePicture() {
    TQBitmap picture(kWidth, kHeight);
    std::uint32_t state = 0x2545F491u;
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = picture.ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 28) - 8;
            const double u = x / double(kWidth), v = y / double(kHeight);
            const double red = 128 + 100 * std::sin(6.0 * u + 2.0 * v) + 20 * std::sin(40 * v);
            const double green = 120 + 90 * std::cos(4.0 * v - 3.0 * u * v);
            const double blue = 110 + 100 * std::sin(9.0 * u * u + 5.0 * v);
            const auto channel = [&](double value) {
                return static_cast<std::uint8_t>(ClampToByte(int(value) + grain));
            };
            row[x] = PackARGB(channel(red), channel(green), channel(blue), 255);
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
template <typename Operation>
void RunOnCopies(benchmark::State& state, Operation operation) {
    for (auto _ : state) {
        state.PauseTiming();
        TQBitmap copy = CopyOf<TQBitmap>(Picture());
        state.ResumeTiming();
        operation(copy);
        benchmark::DoNotOptimize(copy.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_DiffuseToBinary(benchmark::State& state, void (*operation)(TQBitmap&)) {
    RunOnCopies(state, operation);
}
BENCHMARK_CAPTURE(BM_DiffuseToBinary, FloydSteinberg, &DitherFloydSteinberg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, Burkes, &DitherBurkes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, Fan, &DitherFan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, Jarvis, &DitherJarvis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, Stucki, &DitherStucki)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, Atkinson, &DitherAtkinson)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, Sierra2, &DitherSierra2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, Sierra2_4a, &DitherSierra2_4a)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, Sierra3, &DitherSierra3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, ShiauFan4, &DitherShiauFan4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiffuseToBinary, ShiauFan5, &DitherShiauFan5)->Unit(benchmark::kMillisecond);

void BM_GrayLevels(benchmark::State& state, void (*operation)(TQBitmap&, int)) {
    RunOnCopies(state, [&](TQBitmap& bitmap) { operation(bitmap, 4); });
}
BENCHMARK_CAPTURE(BM_GrayLevels, Floyd4, &GrayLevelsFloyd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrayLevels, Jarvis4, &GrayLevelsJarvis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrayLevels, Stucki4, &GrayLevelsStucki)->Unit(benchmark::kMillisecond);

void BM_HighColor565Diffused(benchmark::State& state) {
    RunOnCopies(state, [](TQBitmap& bitmap) { HighColor(bitmap, 565, true); });
}
BENCHMARK(BM_HighColor565Diffused)->Unit(benchmark::kMillisecond);

// The single-pass operations, for comparison with the diffusing ones.
void BM_SinglePass(benchmark::State& state, void (*operation)(TQBitmap&)) {
    RunOnCopies(state, operation);
}
BENCHMARK_CAPTURE(BM_SinglePass, ThresholdBinary, &ThresholdBinary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SinglePass, DitherHalftone, &DitherHalftone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SinglePass, DitherBayer, &DitherBayer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SinglePass, DitherRandom, &DitherRandom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SinglePass, Undither, &Undither)->Unit(benchmark::kMillisecond);

void BM_ReduceColors(benchmark::State& state) {
    const int bits = static_cast<int>(state.range(0));
    const bool dither = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        TBitmap32 copy = CopyOf<TBitmap32>(Picture());
        state.ResumeTiming();
        ReduceColors(copy, bits, dither);
        benchmark::DoNotOptimize(copy.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ReduceColors)
    ->ArgNames({"bits", "dither"})
    ->Args({8, 1})
    ->Args({8, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

void BM_BuildPalette256(benchmark::State& state) {
    for (auto _ : state) {
        TPalette palette = BuildPalette(Picture(), 256);
        benchmark::DoNotOptimize(palette.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BuildPalette256)->Unit(benchmark::kMillisecond);

// ImageMagick reducing the same picture to 256 colours (Floyd-Steinberg is its default), as a
// whole process from PPM to PPM; "copy" is the same process without the reduction.
void BM_ImageMagick(benchmark::State& state, bool reduce) {
    BenchImageMagickOnPpm(
        state, Picture(),
        reduce ? std::vector<std::string>{"-colors", "256"} : std::vector<std::string>{});
}
BENCHMARK_CAPTURE(BM_ImageMagick, Reduce256, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageMagick, CopyOnly, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
