// Mapping onto a built-in palette: a 4000 x 3000 picture onto the 64 colours of famicube, to
// the nearest colour (expected at 100 megapixels/s or more) and with Floyd-Steinberg (40 or
// more); and one click in the palette window, which maps the 251 x 251 preview (expected well
// within 30 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "core/bitmap32.h"
#include "ops/palette/palette_reduction.h"

namespace {

// Smooth colour fields with a little grain: the many close colours of a photograph.
TBitmap32 PhotoLikePicture(int width, int height) {
    TBitmap32 picture(width, height);
    std::uint32_t state = 0x9E3779B9u;
    for (int y = 0; y < height; ++y) {
        TPixel* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 28) - 8;
            const double u = x / double(width), v = y / double(height);
            const auto channel = [&](double value) {
                return static_cast<std::uint8_t>(ClampToByte(int(value) + grain));
            };
            row[x] = PackARGB(channel(128 + 100 * std::sin(6.0 * u + 2.0 * v)),
                              channel(120 + 90 * std::cos(4.0 * v - 3.0 * u * v)),
                              channel(110 + 100 * std::sin(9.0 * u * u + 5.0 * v)), 255);
        }
    }
    return picture;
}

void BM_MapToNamedPalette(benchmark::State& state, int side, bool dither) {
    const int width = side > 0 ? side : 4000, height = side > 0 ? side : 3000;
    const TBitmap32 picture = PhotoLikePicture(width, height);
    TBitmap32 copy(width, height);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(copy.Bits(), picture.Bits(), picture.PixelCount() * sizeof(TPixel));
        state.ResumeTiming();
        ReduceToNamedPalette(copy, dither, "famicube");
        benchmark::DoNotOptimize(copy.Bits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(picture.PixelCount()));
}
BENCHMARK_CAPTURE(BM_MapToNamedPalette, Nearest4000x3000, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapToNamedPalette, Floyd4000x3000, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapToNamedPalette, PreviewFloyd251, 251, true)->Unit(benchmark::kMillisecond);

}  // namespace
