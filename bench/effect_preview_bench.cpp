// The value dialog's preview: one slider step recomputes the pending effect on the 447 x 225
// crop, whatever the picture's size. These are the effects a dialog or a menu runs most.
#include <benchmark/benchmark.h>

#include "bench/bench_fixtures.h"
#include "ops/effect_table.h"

namespace {

void BM_PreviewEffect(benchmark::State& state) {
    static const TBitmap32 crop = OpaqueNoiseBitmap(447, 225, 99);
    const int id = int(state.range(0));
    const EffectRow* row = FindEffect(id);
    for (auto _ : state) {
        TBitmap32 preview = crop.Clone();
        ApplyEffect(id, preview, {row ? row->defaultValue : 0, 0, ""});
        benchmark::DoNotOptimize(preview.Bits());
    }
    if (row) state.SetLabel(row->name);
}

}  // namespace

// Floyd-Steinberg, Stucki, Bayer, gray levels with Floyd, high colour with Floyd, colour
// reduction with Floyd (a palette is built for every preview).
BENCHMARK(BM_PreviewEffect)
    ->Arg(1)
    ->Arg(26)
    ->Arg(27)
    ->Arg(37)
    ->Arg(77)
    ->Arg(-5)
    ->Unit(benchmark::kMillisecond);
