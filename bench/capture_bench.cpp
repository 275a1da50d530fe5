// Counting the colours of a 4000 x 3000 picture of random colours (nearly every pixel a colour
// of its own, the worst case for the presence table).
#include <benchmark/benchmark.h>

#include "app/logic/colour_count.h"
#include "bench/bench_fixtures.h"

namespace {

void BM_CountColours(benchmark::State& state) {
    const TBitmap32 picture = OpaqueNoiseBitmap(4000, 3000);
    for (auto _ : state) benchmark::DoNotOptimize(CountColours(picture));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 4000 * 3000);
}
BENCHMARK(BM_CountColours)->Unit(benchmark::kMillisecond);

}  // namespace
