// The PC and workstation raster readers end to end (file checks, load, decode) on 2000 x 2000
// 24-bit pictures written by ImageMagick; the rate is counted in bytes of the file read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/file_names.h"
#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

// Writes the picture once per run; an empty name when ImageMagick is missing.
std::string Fixture(const std::string& name, const std::vector<std::string>& options) {
    const std::string path = Folder().File(name);
    std::vector<std::string> command = {"convert",   "-seed",   "1",      "-size",
                                        "2000x2000", "plasma:", "-depth", "8"};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(path);
    return RunProgram(command) == 0 ? path : std::string();
}

void ReadFixture(benchmark::State& state, const std::string& file) {
    if (file.empty()) {
        state.SkipWithError("ImageMagick is needed to write the fixture");
        return;
    }
    const std::int64_t fileBytes = ImageFileSize(file);
    for (auto _ : state) {
        TQBitmap image;
        if (ReadImage(file, "", image) != kReadOk) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.Bits());
    }
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

void BM_ReadTga24(benchmark::State& state) {
    static const std::string file = Fixture("plasma.tga", {});
    ReadFixture(state, file);
}
void BM_ReadTga24RunLength(benchmark::State& state) {
    static const std::string file = Fixture("plasma-rle.tga", {"-compress", "RLE"});
    ReadFixture(state, file);
}
void BM_ReadPcx24RunLength(benchmark::State& state) {
    static const std::string file = Fixture("plasma.pcx", {});
    ReadFixture(state, file);
}
void BM_ReadPcx24(benchmark::State& state) {
    static const std::string file = Fixture("plasma-plain.pcx", {"-compress", "none"});
    ReadFixture(state, file);
}
void BM_ReadSgi24RunLength(benchmark::State& state) {
    static const std::string file = Fixture("plasma.sgi", {});
    ReadFixture(state, file);
}
void BM_ReadSgi24(benchmark::State& state) {
    static const std::string file = Fixture("plasma-plain.sgi", {"-compress", "none"});
    ReadFixture(state, file);
}

}  // namespace

BENCHMARK(BM_ReadTga24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTga24RunLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPcx24RunLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPcx24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSgi24RunLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSgi24)->Unit(benchmark::kMillisecond);
