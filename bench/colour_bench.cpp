// The colour filters on a 4000 x 3000 photograph-like picture, on one core and on two. The
// table operations are expected to run at memory speed: 400 megapixels/s or more on one core
// and about twice that on two; Enhance Colors, which works each pixel out, at 80 megapixels/s
// or more on one core. ImageMagick's -negate of the same picture, as a whole process from PPM
// to PPM, is timed beside our inversion (the plain copy shows what reading and writing cost).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_fixtures.h"
#include "core/parallel_rows.h"
#include "core/qbitmap.h"
#include "ops/colour/adjust_colours.h"
#include "ops/colour/channels.h"
#include "ops/colour/enhance_colours.h"
#include "ops/colour/insta_filter.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth colour fields with a little grain.
TQBitmap PhotoLike() {
    TQBitmap picture(kWidth, kHeight);
    std::uint32_t state = 0x9E3779B9u;
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = picture.ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 28) - 8;
            const double u = x / double(kWidth), v = y / double(kHeight);
            const auto channel = [grain](double value) {
                return std::uint8_t(ClampToByte(int(value) + grain));
            };
            row[x] = PackARGB(channel(128 + 110 * std::sin(5.0 * u + 3.0 * v)),
                              channel(120 + 100 * std::cos(4.0 * v - 2.0 * u * v)),
                              channel(100 + 90 * std::sin(8.0 * u * u + 4.0 * v)), 255);
        }
    }
    return picture;
}

const TQBitmap& Photo() {
    static const TQBitmap photo = PhotoLike();
    return photo;
}

// Times `operation` on a fresh copy per iteration (the copy untimed), with the rows split over
// as many threads as the benchmark's argument says.
template <typename Operation>
void RunColour(benchmark::State& state, Operation operation) {
    ScopedRowThreads threads(int(state.range(0)));
    TQBitmap copy(kWidth, kHeight);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(copy.Bits(), Photo().Bits(), copy.PixelCount() * sizeof(TPixel));
        state.ResumeTiming();
        operation(copy);
        benchmark::DoNotOptimize(copy.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_InstaFilter(benchmark::State& state) {
    RunColour(state, [](TQBitmap& b) { InstaFilter(b, InstaCurves(InstaLook::Nashville), 70); });
}
void BM_Brightness(benchmark::State& state) {
    RunColour(state, [](TQBitmap& b) { Brightness(b, 30); });
}
void BM_Contrast(benchmark::State& state) {
    RunColour(state, [](TQBitmap& b) { Contrast(b, 30); });
}
void BM_InvertColors(benchmark::State& state) {
    RunColour(state, [](TQBitmap& b) { InvertColors(b); });
}
void BM_Sepia(benchmark::State& state) {
    RunColour(state, [](TQBitmap& b) { Sepia(b, 30); });
}
void BM_SwapChannels(benchmark::State& state) {
    RunColour(state, [](TQBitmap& b) { SwapChannels(b, ChannelOrder::GBR); });
}
void BM_ExtractChannel(benchmark::State& state) {
    RunColour(state, [](TQBitmap& b) { ExtractChannel(b, ColourChannel::Green); });
}
void BM_EnhanceColors(benchmark::State& state) {
    RunColour(state, [](TQBitmap& b) { EnhanceColors(b); });
}

// Wall-clock time, so that two threads show what they gain.
#define COLOUR_BENCHMARK(name)                                                \
    BENCHMARK(name)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit( \
        benchmark::kMillisecond)
COLOUR_BENCHMARK(BM_InstaFilter);
COLOUR_BENCHMARK(BM_Brightness);
COLOUR_BENCHMARK(BM_Contrast);
COLOUR_BENCHMARK(BM_InvertColors);
COLOUR_BENCHMARK(BM_Sepia);
COLOUR_BENCHMARK(BM_SwapChannels);
COLOUR_BENCHMARK(BM_ExtractChannel);
COLOUR_BENCHMARK(BM_EnhanceColors);

// ImageMagick negating the same picture, as a whole process from PPM to PPM; "copy" is the same
// process without the negation.
void BM_ImageMagickNegate(benchmark::State& state, bool negate) {
    BenchImageMagickOnPpm(
        state, Photo(), negate ? std::vector<std::string>{"-negate"} : std::vector<std::string>{});
}
BENCHMARK_CAPTURE(BM_ImageMagickNegate, Negate, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageMagickNegate, CopyOnly, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
