// Home-computer and monochrome pictures through ReadImage (file checks, load, dispatch,
// decode). The fixed-size screens are 8 to 95 KB, so the rate that matters is files per
// second; MacPaint documents add unpacking a 52 KB page.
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

// A fixed-size screen of random bits under `name`.
void BenchScreen(benchmark::State& state, const std::string& name, std::size_t size) {
    const std::string file = Folder().Write(name, RandomBytes(size, std::uint32_t(size)));
    BenchFile(state, file);
}

void BM_ReadAppleHires(benchmark::State& state) {
    BenchScreen(state, "page.hgr", 8192);
}
void BM_ReadBbcMode4(benchmark::State& state) {
    BenchScreen(state, "screen.bb4", 10240);
}
void BM_ReadMbg(benchmark::State& state) {
    BenchScreen(state, "screen.mbg", 16384);
}
void BM_ReadHgb(benchmark::State& state) {
    BenchScreen(state, "screen.hgb", 16384);
}
void BM_ReadHs2(benchmark::State& state) {
    BenchScreen(state, "screen.hs2", 94815);
}
void BM_ReadGreetingCardGraphic(benchmark::State& state) {
    BenchScreen(state, "graphic.psa", 574);
}
void BM_ReadSamMode4(benchmark::State& state) {
    BenchScreen(state, "screen.ss4", 24617);
}

// A drawn page: half its rows blank (one run each), the rest random bytes in copies of 72.
void BM_ReadMacPaint(benchmark::State& state) {
    static const std::string file = [] {
        Bytes document(512, 0);
        const Bytes random = RandomBytes(72 * 720, 9);
        for (std::size_t row = 0; row < 720; ++row) {
            if (row % 2 == 0) {
                document.insert(document.end(), {0xB9, 0x00});
                continue;
            }
            document.push_back(71);
            document.insert(document.end(), random.begin() + std::ptrdiff_t(row * 72),
                            random.begin() + std::ptrdiff_t(row * 72 + 72));
        }
        return Folder().Write("page.mac", document);
    }();
    BenchFile(state, file);
}

}  // namespace

BENCHMARK(BM_ReadAppleHires)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBbcMode4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMbg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadHgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadHs2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadGreetingCardGraphic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSamMode4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMacPaint)->Unit(benchmark::kMicrosecond);
