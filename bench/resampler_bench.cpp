// The kernel resampler on the sizes the viewer and the writers meet: a 4000 x 3000 picture
// shrunk to 1000 x 750, and a 640 x 480 one enlarged to 1920 x 1440.
#include <benchmark/benchmark.h>

#include "bench/bench_fixtures.h"
#include "core/resampler.h"

namespace {

void BM_ResampleShrink(benchmark::State& state) {
    static const TBitmap32 source = OpaqueNoiseBitmap(4000, 3000);
    const auto kernel = static_cast<ResamplerKernel>(state.range(0));
    for (auto _ : state) {
        TBitmap32 out = ResampleBitmap(source, 1000, 750, kernel);
        benchmark::DoNotOptimize(out.Bits());
    }
    state.SetItemsProcessed(state.iterations() * 4000 * 3000);
}

void BM_ResampleEnlarge(benchmark::State& state) {
    static const TBitmap32 source = OpaqueNoiseBitmap(640, 480);
    const auto kernel = static_cast<ResamplerKernel>(state.range(0));
    for (auto _ : state) {
        TBitmap32 out = ResampleBitmap(source, 1920, 1440, kernel);
        benchmark::DoNotOptimize(out.Bits());
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1440);
}

}  // namespace

BENCHMARK(BM_ResampleShrink)
    ->Arg(int(ResamplerKernel::Mitchell))
    ->Arg(int(ResamplerKernel::Hermite))
    ->Arg(int(ResamplerKernel::Lanczos))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleEnlarge)
    ->Arg(int(ResamplerKernel::Mitchell))
    ->Arg(int(ResamplerKernel::Box))
    ->Unit(benchmark::kMillisecond);
