// The PC and workstation raster readers end to end (file checks, load, decode) on 2000 x 2000
// 24-bit pictures written by ImageMagick; the rate is counted in bytes of the file read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_fixtures.h"

namespace {

void BM_ReadTga24(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma.tga", {});
    BenchReadImage(state, file);
}
void BM_ReadTga24RunLength(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma-rle.tga", {"-compress", "RLE"});
    BenchReadImage(state, file);
}
void BM_ReadPcx24RunLength(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma.pcx", {});
    BenchReadImage(state, file);
}
void BM_ReadPcx24(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma-plain.pcx", {"-compress", "none"});
    BenchReadImage(state, file);
}
void BM_ReadSgi24RunLength(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma.sgi", {});
    BenchReadImage(state, file);
}
void BM_ReadSgi24(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma-plain.sgi", {"-compress", "none"});
    BenchReadImage(state, file);
}

}  // namespace

BENCHMARK(BM_ReadTga24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTga24RunLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPcx24RunLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPcx24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSgi24RunLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSgi24)->Unit(benchmark::kMillisecond);
