// The view's repaint: a 3000 x 3000 picture seen through a 1000 x 600 window at every scale of
// the zoom ladder. Warm: the renderer has already shown this scale (every tile of a shrunk
// picture kept) and each repaint pans to another place. Cold: the first paint after a change of
// scale. The kernel is the view's: box from 100 % up, Hermite below; "Smooth" uses Hermite for
// enlarging too (antialiasing on zoom).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bench/bench_fixtures.h"
#include "core/resampler.h"
#include "core/view_render.h"

namespace {

constexpr int kPictureSide = 3000;
constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 600;

// The ladder in thousandths, since benchmark arguments are integers.
constexpr int kLadder[] = {50,   70,   100,  150,  200,  250,  300,  500,  700,   1000,
                           1500, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 12000, 16000};

const TBitmap32& Picture() {
    static const TBitmap32 picture = OpaqueNoiseBitmap(kPictureSide, kPictureSide);
    return picture;
}

ResamplerKernel ViewKernel(double scale, bool smooth) {
    return scale >= 1.0 && !smooth ? ResamplerKernel::Box : ResamplerKernel::Hermite;
}

// The n-th of a walk of view positions over the stretched picture (and a little past its
// edges, as when the window is larger than the picture).
void PanPosition(std::int64_t n, int stretched, int& left, int& top) {
    const int spanX = std::max(stretched - kViewWidth, 0) + 200;
    const int spanY = std::max(stretched - kViewHeight, 0) + 200;
    left = int((n * 7919) % spanX) - 100;
    top = int((n * 104729) % spanY) - 100;
}

void RepaintWarm(benchmark::State& state, bool smooth) {
    const double scale = state.range(0) / 1000.0;
    const ResamplerKernel kernel = ViewKernel(scale, smooth);
    const int stretched = int(std::llround(kPictureSide * scale));
    ViewRenderer renderer;
    TBitmap32 view;
    // Warm: a shrunk picture shown whole once at this scale (an enlarged one is never kept).
    if (stretched <= kPictureSide)
        renderer.Render(Picture(), 1, scale, kernel, 0, 0, stretched, stretched, view);
    std::int64_t n = 0;
    for (auto _ : state) {
        int left = 0, top = 0;
        PanPosition(++n, stretched, left, top);
        renderer.Render(Picture(), 1, scale, kernel, left, top, kViewWidth, kViewHeight, view);
        benchmark::DoNotOptimize(view.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kViewWidth * kViewHeight);
}

void RepaintCold(benchmark::State& state, bool smooth) {
    const double scale = state.range(0) / 1000.0;
    const ResamplerKernel kernel = ViewKernel(scale, smooth);
    const int stretched = int(std::llround(kPictureSide * scale));
    ViewRenderer renderer;
    TBitmap32 view;
    std::uint64_t generation = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        // A new generation makes every paint a first one, as after a change of scale.
        int left = 0, top = 0;
        PanPosition(++n, stretched, left, top);
        renderer.Render(Picture(), ++generation, scale, kernel, left, top, kViewWidth, kViewHeight,
                        view);
        benchmark::DoNotOptimize(view.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kViewWidth * kViewHeight);
}

void BM_ViewRenderWarm(benchmark::State& state) {
    RepaintWarm(state, false);
}
void BM_ViewRenderCold(benchmark::State& state) {
    RepaintCold(state, false);
}
void BM_ViewRenderSmoothWarm(benchmark::State& state) {
    RepaintWarm(state, true);
}
void BM_ViewRenderSmoothCold(benchmark::State& state) {
    RepaintCold(state, true);
}

void Ladder(benchmark::internal::Benchmark* bench, int from) {
    for (int scale : kLadder)
        if (scale >= from) bench->Arg(scale);
    bench->ArgName("permille")->UseRealTime()->Unit(benchmark::kMillisecond);
}
void WholeLadder(benchmark::internal::Benchmark* bench) {
    Ladder(bench, 0);
}
// Below 100 % the smooth view is the same as the plain one.
void EnlargingLadder(benchmark::internal::Benchmark* bench) {
    Ladder(bench, 1000);
}

}  // namespace

BENCHMARK(BM_ViewRenderWarm)->Apply(WholeLadder);
BENCHMARK(BM_ViewRenderCold)->Apply(WholeLadder);
BENCHMARK(BM_ViewRenderSmoothWarm)->Apply(EnlargingLadder);
BENCHMARK(BM_ViewRenderSmoothCold)->Apply(EnlargingLadder);
