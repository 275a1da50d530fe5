// ReadImage end to end (file checks, load, decode) on 2000 x 2000 pictures written by
// ImageMagick, so the figures include everything the viewer pays to open a file.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_fixtures.h"

namespace {

void BM_ReadImagePng(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma.png", {});
    BenchReadImage(state, file);
}
void BM_ReadImageTiff(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma.tif", {});
    BenchReadImage(state, file);
}
void BM_ReadImageTiffLzw(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma-lzw.tif", {"-compress", "lzw"});
    BenchReadImage(state, file);
}
void BM_ReadImageBmp(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma.bmp", {"-type", "TrueColor"});
    BenchReadImage(state, file);
}
void BM_ReadImageJpeg(benchmark::State& state) {
    static const std::string file = PlasmaFixture("plasma.jpg", {"-quality", "90"});
    BenchReadImage(state, file);
}

}  // namespace

BENCHMARK(BM_ReadImagePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImageTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImageTiffLzw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImageBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImageJpeg)->Unit(benchmark::kMillisecond);
