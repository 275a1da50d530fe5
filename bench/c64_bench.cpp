// Commodore 64 pictures through ReadImage (file checks, load, dispatch, decode). These are
// 8 to 19 KB files, so the rate that matters is files per second, not bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_fixtures.h"
#include "readers/read_image.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

// A Koala picture packed with escape FE: half of it long runs, as drawn pictures are.
Bytes PackedKoala() {
    // The first two bytes stay random, and bytes 2 to 4999 become zero, which is the run half.
    Bytes plain = RandomBytes(10003, 4);
    std::fill(plain.begin() + 2, plain.begin() + 5000, 0x00);
    Bytes packed;
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t run = 1;
        while (i + run < plain.size() && plain[i + run] == plain[i] && run < 255) ++run;
        // A lone FE must go out as an entry too, or it would read as the escape; for example a
        // single FE becomes FE FE 01, and the 4998 zeros become about twenty entries of at most
        // 255.
        if (run >= 4 || plain[i] == 0xFE) {
            packed.insert(packed.end(), {0xFE, plain[i], std::uint8_t(run)});
            i += run;
        } else {
            packed.push_back(plain[i++]);
        }
    }
    return packed;
}

void BenchFile(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        TQBitmap image;
        // The break ends the loop after a failed decode, which SkipWithError does not do by
        // itself.
        if (ReadImage(file, "", image) != kReadOk) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(image.Bits());
    }
    // Counted as files per second; kIsRate divides by the elapsed time.
    state.counters["files/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReadC64Koala(benchmark::State& state) {
    // The static file is written once per process, however often the function is run.
    static const std::string file = Folder().Write("picture.koa", RandomBytes(10003, 1));
    BenchFile(state, file);
}
void BM_ReadC64DoodleHires(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.dd", RandomBytes(9218, 2));
    BenchFile(state, file);
}
void BM_ReadC64HpiInverted(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.hpi", RandomBytes(8002, 3));
    BenchFile(state, file);
}
void BM_ReadC64KoalaPacked(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.gg", PackedKoala());
    BenchFile(state, file);
}
void BM_ReadC64Drazlace(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.drl", RandomBytes(18242, 5));
    BenchFile(state, file);
}
void BM_ReadC64MulticolourInterlace(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.mci", RandomBytes(19434, 6));
    BenchFile(state, file);
}

}  // namespace

// Microseconds suit files that decode this quickly.
BENCHMARK(BM_ReadC64Koala)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadC64DoodleHires)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadC64HpiInverted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadC64KoalaPacked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadC64Drazlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadC64MulticolourInterlace)->Unit(benchmark::kMicrosecond);
