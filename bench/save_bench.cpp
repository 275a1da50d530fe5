// The standard writers on a 2000 x 2000 photo-like picture, encoding only (no disk): what a
// Save As or a kezconv conversion spends after the picture is decoded.
#include <benchmark/benchmark.h>

#include "bench/bench_fixtures.h"
#include "readers/read_image.h"
#include "writers/standard/jpeg_thumbnail.h"
#include "writers/standard/png_encoder.h"
#include "writers/standard/standard_encoders.h"

namespace {

const TQBitmap& Photo() {
    static const TQBitmap photo = [] {
        TQBitmap raster;
        const std::string file = PlasmaFixture("save-source.png", {});
        if (file.empty() || ReadImage(file, "", raster) != kReadOk) raster.SetSize(2000, 2000);
        return raster;
    }();
    return photo;
}

void BM_EncodePng(benchmark::State& state) {
    Photo();  // written by ImageMagick on first use, which is not to be timed
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(Photo()).size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(Photo().PixelCount()));
}

// The same on one core, as each process of a batch spread over the cores runs it.
void BM_EncodePngOneThread(benchmark::State& state) {
    Photo();
    SetPngEncoderThreads(1);
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(Photo()).size());
    SetPngEncoderThreads(0);
    state.SetItemsProcessed(state.iterations() * std::int64_t(Photo().PixelCount()));
}

void BM_EncodeJpeg(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EncodeJpeg(Photo()).size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(Photo().PixelCount()));
}

void BM_EncodeBmp(benchmark::State& state) {
    const TBitmap32 bitmap = QBitmapToBitmap32(Photo());
    for (auto _ : state) benchmark::DoNotOptimize(EncodeBmp(bitmap).size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(Photo().PixelCount()));
}

void BM_EncodeGif(benchmark::State& state) {
    const TBitmap32 bitmap = QBitmapToBitmap32(Photo());
    for (auto _ : state) benchmark::DoNotOptimize(EncodeGif(bitmap).size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(Photo().PixelCount()));
}

void BM_JpegThumbnail(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeJpegThumbnail(Photo(), 100, 80).size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(Photo().PixelCount()));
}

}  // namespace

BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodePngOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeGif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegThumbnail)->Unit(benchmark::kMillisecond);
