// Whole conversions in one process, as kezconv runs them: the open pipeline reads the file and
// the save route writes the output file. Pictures of 2000 x 1500 in the pairs of formats that
// bench/compare_with_imagemagick.py times against ImageMagick, and a batch of 2000 Koala
// pictures, whose rate in files per second is what a batch conversion on one core reaches.
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/logic/open_pipeline.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "writers/save_route.h"
#include "writers/standard/png_encoder.h"

namespace {

const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

// The plasma picture of the comparison, written by ImageMagick; empty when that fails.
std::string PhotoFixture(const std::string& name, const std::vector<std::string>& options = {}) {
    const std::string path = Folder().File(name);
    std::vector<std::string> command = {"convert",   "-seed",   "3",      "-size",
                                        "2000x1500", "plasma:", "-depth", "8"};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(path);
    return RunProgram(command) == 0 ? path : std::string();
}

// One conversion as kezconv does it; false when the input does not open.
bool Convert(const std::string& input, const std::string& output) {
    OpenPipeline pipeline;
    if (!pipeline.OpenImage(QString::fromStdString(input), true)) return false;
    SaveImageFile(output, pipeline.Bitmap());
    return true;
}

void BenchConversion(benchmark::State& state, const std::string& input,
                     const std::string& outputName) {
    if (input.empty()) {
        state.SkipWithError("ImageMagick is needed to write the fixture");
        return;
    }
    const std::string output = Folder().File(outputName);
    for (auto _ : state) {
        if (!Convert(input, output)) {
            state.SkipWithError("the input did not open");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 2000 * 1500);
}

void BM_ConvertBmpToBmp(benchmark::State& state) {
    static const std::string input = PhotoFixture("photo.bmp", {"-type", "TrueColor"});
    BenchConversion(state, input, "bmp-out.bmp");
}
void BM_ConvertTgaToBmp(benchmark::State& state) {
    static const std::string input = PhotoFixture("photo.tga");
    BenchConversion(state, input, "tga-out.bmp");
}
void BM_ConvertPngToBmp(benchmark::State& state) {
    static const std::string input = PhotoFixture("photo.png");
    BenchConversion(state, input, "png-out.bmp");
}
void BM_ConvertJpegToBmp(benchmark::State& state) {
    static const std::string input = PhotoFixture("photo.jpg", {"-quality", "90"});
    BenchConversion(state, input, "jpeg-out.bmp");
}
void BM_ConvertBmpToPng(benchmark::State& state) {
    static const std::string input = PhotoFixture("photo.bmp", {"-type", "TrueColor"});
    BenchConversion(state, input, "bmp-out.png");
}
void BM_ConvertBmpToJpeg(benchmark::State& state) {
    static const std::string input = PhotoFixture("photo.bmp", {"-type", "TrueColor"});
    BenchConversion(state, input, "bmp-out.jpg");
}

// 2000 Koala pictures (any 10003 bytes are one) whose bytes come in runs of 1 to 40, as in
// drawn pictures with areas of one pattern.
const std::vector<std::string>& KoalaFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        std::mt19937 random(11);
        std::vector<std::uint8_t> bytes(10003);
        for (int i = 0; i < 2000; ++i) {
            for (std::size_t at = 0; at < bytes.size();) {
                const std::size_t run = std::min<std::size_t>(1 + random() % 40, bytes.size() - at);
                std::fill_n(bytes.begin() + std::ptrdiff_t(at), run, std::uint8_t(random()));
                at += run;
            }
            names.push_back(Folder().Write("koala" + std::to_string(i) + ".koa", bytes));
        }
        return names;
    }();
    return files;
}

// One core, as each process of a batch spread over the cores has.
void BenchKoalaBatch(benchmark::State& state, const std::string& extension) {
    const std::vector<std::string>& files = KoalaFiles();
    SetPngEncoderThreads(1);
    for (auto _ : state) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!Convert(files[i], Folder().File("koala-out" + std::to_string(i) + extension))) {
                state.SkipWithError("a Koala picture did not open");
                break;
            }
        }
    }
    SetPngEncoderThreads(0);
    state.counters["files/s"] =
        benchmark::Counter(double(state.iterations() * files.size()), benchmark::Counter::kIsRate);
}

void BM_KoalaBatchToBmp(benchmark::State& state) {
    BenchKoalaBatch(state, ".bmp");
}
void BM_KoalaBatchToPng(benchmark::State& state) {
    BenchKoalaBatch(state, ".png");
}

}  // namespace

BENCHMARK(BM_ConvertBmpToBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertTgaToBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPngToBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertJpegToBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertBmpToPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertBmpToJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KoalaBatchToBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KoalaBatchToPng)->Unit(benchmark::kMillisecond);
