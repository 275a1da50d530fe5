// The portable maps end to end (file checks, load, decode) through ReadImage: raw 2000 x 2000
// pixmaps at 8 and 16 bits a sample, a plain (text) pixmap of about 13 MB,
// and a PAM with alpha; the rate is counted in bytes of the file read.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/bench_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

std::string RandomSamples(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string samples(count, '\0');
    for (char& sample : samples) sample = char(random());
    return samples;
}

void BM_ReadRawPpm(benchmark::State& state) {
    static const std::string file = Folder().Write(
        "raw.ppm", "P6\n2000 2000\n255\n" + RandomSamples(std::size_t(2000) * 2000 * 3, 1));
    BenchReadImage(state, file);
}
void BM_ReadRawPpm16(benchmark::State& state) {
    static const std::string file = Folder().Write(
        "raw16.ppm", "P6\n1500 1500\n65535\n" + RandomSamples(std::size_t(1500) * 1500 * 6, 2));
    BenchReadImage(state, file);
}
// 1000 x 1000 samples of 0 to 255 with single spaces and a line end every 20 pixels: 13.7 MB.
void BM_ReadPlainPpm(benchmark::State& state) {
    static const std::string file = [] {
        std::mt19937 random(3);
        std::string text = "P3\n# plain\n1000 1000\n255\n";
        for (int i = 0; i < 1000 * 1000; ++i) {
            for (int channel = 0; channel < 3; ++channel) {
                text += std::to_string(random() % 256);
                text += ' ';
            }
            if (i % 20 == 19) text.back() = '\n';
        }
        return Folder().Write("plain.ppm", text);
    }();
    BenchReadImage(state, file);
}
void BM_ReadPamRgbAlpha(benchmark::State& state) {
    static const std::string file = Folder().Write(
        "rgba.pam",
        "P7\nWIDTH 1800\nHEIGHT 1800\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" +
            RandomSamples(std::size_t(1800) * 1800 * 4, 4));
    BenchReadImage(state, file);
}

}  // namespace

BENCHMARK(BM_ReadRawPpm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRawPpm16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlainPpm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPamRgbAlpha)->Unit(benchmark::kMillisecond);
