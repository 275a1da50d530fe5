// Atari ST, TT and Falcon pictures through ReadImage (file checks, load, dispatch, decode). The
// 32 KB screens are measured in files per second, the large true-colour ones in bytes of file
// per second.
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

// A low-resolution packed Degas screen: per 40-byte plane line, 20 bytes as they are and a run
// of 20; then the colour-cycling data.
Bytes PackedDegas() {
    Bytes file = Headed(34, {0x80, 0x00}, 1);
    const Bytes noise = RandomBytes(20 * 800, 2);
    for (std::size_t line = 0; line < 800; ++line) {
        file.push_back(19);
        file.insert(file.end(), noise.begin() + std::ptrdiff_t(line * 20),
                    noise.begin() + std::ptrdiff_t(line * 20 + 20));
        file.insert(file.end(), {std::uint8_t(257 - 20), std::uint8_t(line)});
    }
    file.insert(file.end(), 32, 0);
    return file;
}

// A high-resolution Tiny screen: eight words as they are, then one word eight times, over and
// over.
Bytes PackedTiny() {
    constexpr std::size_t kPairs = 16000 / 16;
    Bytes file = Headed(33, {2}, 3);
    file.insert(file.end(), {std::uint8_t(2 * kPairs >> 8), std::uint8_t(2 * kPairs),
                             std::uint8_t(9 * kPairs >> 8), std::uint8_t(9 * kPairs)});
    for (std::size_t pair = 0; pair < kPairs; ++pair) file.insert(file.end(), {0xF8, 8});
    const Bytes data = RandomBytes(2 * 9 * kPairs, 4);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

void BM_ReadAtariSt(benchmark::State& state, const std::string& name, const Bytes& bytes) {
    const std::string file = Folder().Write(name, bytes);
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

void BM_ReadAtariStBytes(benchmark::State& state, const std::string& name, const Bytes& bytes) {
    BenchReadImage(state, Folder().Write(name, bytes));
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadAtariSt, PI1, "x.pi1", Headed(32034, {0, 0}, 10))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, NEO, "x.neo", Headed(32128, {0, 0, 0, 0}, 11))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, PC1, "x.pc1", PackedDegas())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, TN3, "x.tn3", PackedTiny())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, PI2, "x.pi2", Headed(32034, {0, 1}, 12))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, PI3, "x.pi3", Headed(32034, {0, 2}, 13))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, PAC, "x.pac", Headed(20000, {'p', 'M', '8', '6', 1, 0, 2}, 14))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, PI5, "x.pi5", Headed(153634, {0, 4}, 15))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, DU1, "x.du1", RandomBytes(113600, 16))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariSt, DU2, "x.du2", RandomBytes(113576, 17))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariStBytes, XGA, "x.xga", RandomBytes(368640, 18))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtariStBytes, ESM, "x.esm",
                  Headed(812 + 3 * 640 * 480, {'T', 'M', 'S', 0, 0, 0, 2, 128, 1, 224}, 19))
    ->Unit(benchmark::kMicrosecond);
