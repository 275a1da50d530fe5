// The black-and-white writers: a 4000 x 3000 picture saved as PBM (copy, dither and pack at
// the picture's size) and a 1920 x 1080 picture stretched to the largest fixed formats, DA4
// (640 x 800 bits) and NGG (648 x 480 characters). Each is a single pass over the picture; the
// figures show how the packing compares with the dither it follows.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/bitmap32.h"
#include "core/qfile.h"
#include "ops/dither/error_diffusion.h"
#include "writers/writer_table.h"

namespace {

TBitmap32 GrayRamp(int width, int height) {
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto level = std::uint8_t((x * 7 + y * 3) % 256);
            picture.ScanLine(y)[x] = PackARGB(level, std::uint8_t(255 - level), level, 255);
        }
    return picture;
}

void BM_OneBitWriter(benchmark::State& state, const char* key, int width, int height) {
    const TBitmap32 picture = GrayRamp(width, height);
    const WriterFunction writer = FindWriter(key);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        TQBitmap work;
        TQFile out(TQFile::kMemoryName, "w");
        writer(picture, work, out);
        bytes = out.Size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = double(bytes);
    state.counters["source_pixels/s"] =
        benchmark::Counter(double(width) * height, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_OneBitWriter, PBM_4000x3000, "PBM", 4000, 3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneBitWriter, DA4_from_1920x1080, "DA4", 1920, 1080)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneBitWriter, NGG_from_1920x1080, "NGG", 1920, 1080)
    ->Unit(benchmark::kMillisecond);

// The dither alone at the PBM picture's size, for comparison with the whole PBM writer.
void BM_DitherAlone(benchmark::State& state) {
    const TBitmap32 picture = GrayRamp(4000, 3000);
    for (auto _ : state) {
        TQBitmap work = Bitmap32ToQBitmap(picture);
        DitherFloydSteinberg(work);
        benchmark::DoNotOptimize(work.Bits());
    }
}
BENCHMARK(BM_DitherAlone)->Unit(benchmark::kMillisecond);

}  // namespace
