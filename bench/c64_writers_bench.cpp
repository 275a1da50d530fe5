// The Commodore 64 multicolour writers: every key through the writer table from a 320 x 200
// picture (stretch to 160 x 200, four-tone reduction, packing, the constant areas), counted in
// files per second; and the bitmap encoder alone on a picture already 160 x 200, where the
// stretch is a plain copy, to show what the stretch costs.
#include <benchmark/benchmark.h>

#include "bench/bench_fixtures.h"
#include "core/qfile.h"
#include "writers/c64/multicolour_encoder.h"
#include "writers/writer_table.h"

namespace {

void BM_C64MulticolourWriter(benchmark::State& state, const char* key) {
    const TBitmap32 picture = OpaqueNoiseBitmap(320, 200);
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
    state.counters["files/s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, KOA, "KOA");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, GIG, "GIG");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, IPT, "IPT");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, RPM, "RPM");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, FPT, "FPT");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, CWG, "CWG");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, CDU, "CDU");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, A64, "A64");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, CHE, "CHE");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, DOL, "DOL");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, DRZ, "DRZ");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, ISM, "ISM");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, MIL, "MIL");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, OCP, "OCP");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, P64, "P64");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, PI, "PI");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, PMG, "PMG");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, RP, "RP");
BENCHMARK_CAPTURE(BM_C64MulticolourWriter, SAR, "SAR");

void BM_C64MulticolourEncoderAlone(benchmark::State& state) {
    const TBitmap32 picture = OpaqueNoiseBitmap(160, 200);
    for (auto _ : state) {
        TQBitmap work;
        TQFile out(TQFile::kMemoryName, "w");
        EncodeC64Multicolour(picture, work, out);
        benchmark::DoNotOptimize(out.Size());
    }
    state.counters["files/s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_C64MulticolourEncoderAlone);

}  // namespace
