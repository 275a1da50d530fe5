// ReadImage end to end (file checks, load, decode) on 2000 x 2000 pictures written by
// ImageMagick, so the figures include everything the viewer pays to open a file.
#include <benchmark/benchmark.h>

#include <string>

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
    std::vector<std::string> command = {"convert", "-seed", "1", "-size", "2000x2000", "plasma:"};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(path);
    return RunProgram(command) == 0 ? path : std::string();
}

void ReadFixture(benchmark::State& state, const std::string& file) {
    if (file.empty()) {
        state.SkipWithError("ImageMagick is needed to write the fixture");
        return;
    }
    for (auto _ : state) {
        TQBitmap image;
        if (ReadImage(file, "", image) != kReadOk) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.Bits());
    }
    state.SetItemsProcessed(state.iterations() * 2000 * 2000);
}

void BM_ReadImagePng(benchmark::State& state) {
    static const std::string file = Fixture("plasma.png", {"-depth", "8"});
    ReadFixture(state, file);
}
void BM_ReadImageTiff(benchmark::State& state) {
    static const std::string file = Fixture("plasma.tif", {"-depth", "8"});
    ReadFixture(state, file);
}
void BM_ReadImageTiffLzw(benchmark::State& state) {
    static const std::string file = Fixture("plasma-lzw.tif", {"-depth", "8", "-compress", "lzw"});
    ReadFixture(state, file);
}
void BM_ReadImageJpeg(benchmark::State& state) {
    static const std::string file = Fixture("plasma.jpg", {"-quality", "90"});
    ReadFixture(state, file);
}

}  // namespace

BENCHMARK(BM_ReadImagePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImageTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImageTiffLzw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImageJpeg)->Unit(benchmark::kMillisecond);
