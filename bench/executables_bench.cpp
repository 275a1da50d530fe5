// The picture-to-program conversions in memory, counted in files per second; the TXT writer
// on a 4000 x 3000 picture (stretch to 160 columns, four-level dithering, the text); and
// full-size ASCII art of the same picture.
#include <benchmark/benchmark.h>

#include "bench/bench_fixtures.h"
#include "core/qfile.h"
#include "writers/executables/conversions.h"
#include "writers/text/ascii_art.h"
#include "writers/text/txt_writer.h"

namespace {

void BM_ExecutableConversion(benchmark::State& state, int index) {
    // The index selects an entry of ExecutableConversions(); 0 to 2 are registered below.
    const ExecutableConversion& conversion = ExecutableConversions()[std::size_t(index)];
    // An input of exactly the size the conversion declares, every byte 0x5A.
    const ByteArr input(std::size_t(conversion.inputSize), 0x5A);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto output = BuildExecutable(conversion, input);
        // The size of the last output built is kept for the file_bytes counter.
        bytes = output->size();
        benchmark::DoNotOptimize(output->data());
    }
    state.counters["file_bytes"] = double(bytes);
    // A value of 1 with kIsIterationInvariantRate yields iterations per second, one file each.
    state.counters["files/s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_ExecutableConversion, KoalaToPrg, 0);
BENCHMARK_CAPTURE(BM_ExecutableConversion, ArtStudioToPrg, 1);
BENCHMARK_CAPTURE(BM_ExecutableConversion, Gr8ToXex, 2);

void BM_TxtWriter(benchmark::State& state) {
    // The picture is built once, untimed. The work bitmap and the memory file are made fresh in
    // each pass, so their setup is counted.
    const TBitmap32 picture = OpaqueNoiseBitmap(4000, 3000);
    for (auto _ : state) {
        TQBitmap work;
        TQFile out(TQFile::kMemoryName, "w");
        WriteTxt(picture, work, out);
        benchmark::DoNotOptimize(out.Size());
    }
    // 12,000,000 source pixels per iteration, turned into a rate by the iteration-invariant flag.
    state.counters["pixels/s"] =
        benchmark::Counter(4000.0 * 3000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TxtWriter)->Unit(benchmark::kMillisecond);

void BM_AsciiArtText(benchmark::State& state) {
    const TBitmap32 picture = OpaqueNoiseBitmap(4000, 3000);
    // Only the size of the returned text is kept, so the result must be produced but is otherwise
    // unused.
    for (auto _ : state) benchmark::DoNotOptimize(AsciiArtText(picture).size());
    state.counters["pixels/s"] =
        benchmark::Counter(4000.0 * 3000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AsciiArtText)->Unit(benchmark::kMillisecond);

}  // namespace
