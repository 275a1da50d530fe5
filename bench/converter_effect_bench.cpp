// The converter effects on a 4000 x 3000 picture. What the program itself spends (the private
// folder, the BMP handed over, starting the program, the portable map read back) is timed
// with a stand-in converter that only links a prepared result in place; the real converter's
// despeckle is timed beside it, as a whole run of its process.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <fstream>

#include "app/logic/converter_effect.h"
#include "app/logic/plugin_runner.h"
#include "bench/bench_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

const TBitmap32& Picture() {
    static const TBitmap32 picture = OpaqueNoiseBitmap(kWidth, kHeight);
    return picture;
}

// A folder with a raw portable map of the picture and a "convert" that links it to its last
// argument.
const TempDir& StandInConverter() {
    static const TempDir folder;
    static const bool made = [] {
        const std::string map = folder.File("result.ppm");
        std::ofstream out(map, std::ios::binary);
        out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
        std::vector<char> row(std::size_t(kWidth) * 3);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const TPixel pixel = Picture().Pixel(x, y);
                row[std::size_t(x) * 3] = char(pixel >> 16);
                row[std::size_t(x) * 3 + 1] = char(pixel >> 8);
                row[std::size_t(x) * 3 + 2] = char(pixel);
            }
            out.write(row.data(), std::streamsize(row.size()));
        }
        const std::string script = folder.Write(
            "convert", "#!/bin/sh\nfor last; do :; done\nexec ln -s '" + map + "' \"$last\"\n");
        QFile::setPermissions(QString::fromStdString(script),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return true;
    }();
    (void)made;
    return folder;
}

void RunEffect(benchmark::State& state, const QString& converter) {
    for (auto _ : state) {
        TBitmap32 result;
        if (!ApplyConverterEffect(converter, "despeckle", Picture(), result)) {
            state.SkipWithError("the converter failed");
            return;
        }
        benchmark::DoNotOptimize(result.Bits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Picture().PixelCount()));
}

void BM_ConverterEffectOwnPart(benchmark::State& state) {
    Application();
    Picture();
    RunEffect(state, QString::fromStdString(StandInConverter().File("convert")));
}

void BM_ConverterEffectDespeckle(benchmark::State& state) {
    Application();
    PluginRunner::Instance().SetTimeLimitMs(600000);
    const QString converter = FindConverter();
    if (converter.isEmpty()) {
        state.SkipWithError("ImageMagick's convert is missing");
        return;
    }
    RunEffect(state, converter);
}

}  // namespace

BENCHMARK(BM_ConverterEffectOwnPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConverterEffectDespeckle)->Unit(benchmark::kMillisecond)->Iterations(1);
