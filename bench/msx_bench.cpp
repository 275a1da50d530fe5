// MSX pictures through ReadImage (file checks, load, dispatch, decode). The files are 1.5 to
// 64 KB, so the rate that matters is files per second. SCREEN 7 and the byte-per-pixel
// screens are the large ones; SCREEN 7 also looks for its interlace partner.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "readers/read_image.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

// A binary save (FE 00 ...) of `size` bytes of noise.
Bytes BinarySave(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    bytes[0] = 0xFE;
    bytes[1] = 0x00;
    return bytes;
}

// A SCREEN 5 block of 256 x 212 pixels with its size header.
Bytes Screen5Block() {
    Bytes bytes = BinarySave(4 + 128 * 212, 3);
    bytes[0] = 0x00;
    bytes[1] = 0x01;
    bytes[2] = 212;
    bytes[3] = 0;
    return bytes;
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

void BM_ReadMsxScreen2(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.sc2", BinarySave(14343, 1));
    BenchFile(state, file);
}
void BM_ReadMsxScreen5(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.sc5", BinarySave(30375, 2));
    BenchFile(state, file);
}
void BM_ReadMsxScreen5Block(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.gl5", Screen5Block());
    BenchFile(state, file);
}
void BM_ReadMsxScreen7(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.sc7", BinarySave(64167, 4));
    BenchFile(state, file);
}
void BM_ReadMsxScreen8(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.sc8", BinarySave(54279, 5));
    BenchFile(state, file);
}
void BM_ReadMsxScreen12(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.scc", BinarySave(54279, 6));
    BenchFile(state, file);
}
void BM_ReadMsxScreen10(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.sca", BinarySave(64167, 7));
    BenchFile(state, file);
}

}  // namespace

BENCHMARK(BM_ReadMsxScreen2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMsxScreen5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMsxScreen5Block)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMsxScreen7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMsxScreen8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMsxScreen12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMsxScreen10)->Unit(benchmark::kMicrosecond);
