// The gray and colour writers on a 4000 x 3000 picture: the raw formats that keep the picture
// as it is (PNM, B32, PSD's planes), PGM with its gray reduction, and the text formats whose
// every pixel becomes a few characters (CSV, HX3) or a table cell (HTM, which first shrinks
// the picture to 512 columns).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/bitmap32.h"
#include "core/qfile.h"
#include "writers/writer_table.h"

namespace {

TBitmap32 ColourRamp(int width, int height) {
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = PackARGB(std::uint8_t(x * 7 + y), std::uint8_t(y * 3 - x),
                                              std::uint8_t(x ^ y), 255);
    return picture;
}

void BM_ColourWriter(benchmark::State& state, const char* key) {
    constexpr int kWidth = 4000, kHeight = 3000;
    const TBitmap32 picture = ColourRamp(kWidth, kHeight);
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
        benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_ColourWriter, PNM, "PNM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriter, PGM, "PGM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriter, PSD, "PSD")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriter, B32, "B32")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriter, CSV, "CSV")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriter, HX3, "HX3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriter, HTM, "HTM")->Unit(benchmark::kMillisecond);

// The same writers into one output stream used again and again, whose memory is already in
// place: the encoding alone, without the cost of the system handing out tens of megabytes of
// fresh pages for every new file, which dominates the figures above on some machines.
void BM_ColourWriterReusedStream(benchmark::State& state, const char* key) {
    constexpr int kWidth = 4000, kHeight = 3000;
    const TBitmap32 picture = ColourRamp(kWidth, kHeight);
    const WriterFunction writer = FindWriter(key);
    TQFile out(TQFile::kMemoryName, "w");
    TQBitmap work;
    for (auto _ : state) {
        out.Seek(0);
        writer(picture, work, out);
        benchmark::DoNotOptimize(out.Data());
    }
    state.counters["source_pixels/s"] =
        benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_ColourWriterReusedStream, PNM, "PNM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriterReusedStream, PGM, "PGM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriterReusedStream, PSD, "PSD")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriterReusedStream, B32, "B32")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourWriterReusedStream, HX3, "HX3")->Unit(benchmark::kMillisecond);

}  // namespace
