// Calculator, phone and handheld pictures through ReadImage (file checks, load, dispatch,
// decode). The one-bit files are 1 to 8 KB, so the rate that matters is files per second; the
// player thumbnails are 720 x 480 raw pictures in the two YCbCr layouts.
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

// One temporary folder, made on the first call and kept until the program exits, holds every file
// written here; each benchmark keeps its path in a static, so its file is written only once.
const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

// Takes `a` by value, so the caller's header is left alone while `b` is appended to the copy that
// is returned.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every iteration reads the whole file into a fresh bitmap, with an empty second argument to
// ReadImage. The first failure marks the benchmark as errored and stops the loop. kIsRate divides
// the iteration count by the elapsed time, which gives files per second.
void BenchFile(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        TQBitmap image;
        if (ReadImage(file, "", image) != kReadOk) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(image.Bits());
    }
    state.counters["files/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// 96 x 63, 770 bytes.
void BM_ReadCalculator73I(benchmark::State& state) {
    // The header bytes come first and the random body follows; the seed differs for each file, so
    // no two bodies are alike.
    static const std::string file = Folder().Write(
        "picture.73i", Join(Bytes{'*', '*', 'T', 'I', '7', '3', '*', '*'}, RandomBytes(760, 1)));
    BenchFile(state, file);
}
// 240 x 103, 3.1 KB.
void BM_ReadCalculatorV2I(benchmark::State& state) {
    static const std::string file = Folder().Write(
        "picture.v2i", Join(Bytes{'*', '*', 'T', 'I', '9', '2', 'P', '*'}, RandomBytes(3180, 2)));
    BenchFile(state, file);
}
// 248 x 248, 7.7 KB.
void BM_ReadOtb(benchmark::State& state) {
    // At one bit per pixel, a row of 248 pixels takes 31 bytes. 248 rows make 7688 bytes, or 7692
    // with the four header bytes.
    static const std::string file =
        Folder().Write("picture.otb", Join(Bytes{0, 248, 248, 1}, RandomBytes(31 * 248, 3)));
    BenchFile(state, file);
}
// 256 x 256 with two-byte sizes, 8 KB.
void BM_ReadWbmp(benchmark::State& state) {
    // 256 rows of 32 bytes, one bit per pixel, make the 8192 bytes after the six header bytes.
    static const std::string file = Folder().Write(
        "picture.wbmp", Join(Bytes{0, 0, 0x82, 0x00, 0x82, 0x00}, RandomBytes(8192, 4)));
    BenchFile(state, file);
}
// 240 x 64, 1920 bytes.
void BM_ReadPgf(benchmark::State& state) {
    // No header: 240 x 64 pixels at one bit each are exactly 1920 bytes.
    static const std::string file = Folder().Write("picture.pgf", RandomBytes(1920, 5));
    BenchFile(state, file);
}
// The two thumbnail layouts get their own names, sizes and seeds, so each has its own file.
void BM_ReadIthmbInterlaced422(benchmark::State& state) {
    static const std::string file = Folder().Write("picture422.ithmb", RandomBytes(794040, 6));
    BenchFile(state, file);
}
void BM_ReadIthmbPlanar420(benchmark::State& state) {
    static const std::string file = Folder().Write("picture420.ithmb", RandomBytes(852992, 7));
    BenchFile(state, file);
}

}  // namespace

// The reads take microseconds, so results are shown in that unit.
BENCHMARK(BM_ReadCalculator73I)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCalculatorV2I)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOtb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadWbmp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPgf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIthmbInterlaced422)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIthmbPlanar420)->Unit(benchmark::kMicrosecond);
