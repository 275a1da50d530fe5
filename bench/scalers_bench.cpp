// Pixel-art scalers on a 640 x 480 picture of pixel-art kind: every factor-2 scaler is
// expected at 40 megapixels/s of output or more. Items are output pixels, so the items/s
// column reads as output pixels per second. The factor-3 and factor-4 scalers are timed too,
// for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "core/qbitmap.h"
#include "ops/pixel_art/scalers.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Flat areas of a 16-colour palette with diagonal edges and outlines, a few shades that are
// similar to their neighbours, and a sprinkle of stray pixels: the mix of equal, similar and
// different neighbours that the scalers' rules are made for.
TQBitmap PixelArtPicture() {
    static constexpr TPixel kPalette[16] = {
        0xFF000000, 0xFF1D2B53, 0xFF7E2553, 0xFF008751, 0xFFAB5236, 0xFF5F574F,
        0xFFC2C3C7, 0xFFFFF1E8, 0xFFFF004D, 0xFFFFA300, 0xFFFFEC27, 0xFF00E436,
        0xFF29ADFF, 0xFF83769C, 0xFFFF77A8, 0xFFFFCCAA,
    };
    TQBitmap picture(kWidth, kHeight);
    std::uint32_t state = 0x9E3779B9u;
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = picture.ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            int index = ((x + y) / 12 + (x - y + kHeight) / 20) % 16;
            if ((x * 3 + y * 5) % 37 == 0) index = 0;              // outlines
            if ((state >> 28) == 0) index = int(state >> 8) % 16;  // stray pixels
            TPixel colour = kPalette[index];
            if ((x / 4 + y / 6) % 7 == 0) colour ^= 0x00040404;  // a similar shade
            row[x] = colour;
        }
    }
    return picture;
}

const TQBitmap& Picture() {
    static const TQBitmap picture = PixelArtPicture();
    return picture;
}

void BM_Scaler(benchmark::State& state, void (*scaler)(TQBitmap&)) {
    std::int64_t outputPixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TQBitmap copy(kWidth, kHeight);
        std::memcpy(copy.Bits(), Picture().Bits(), Picture().PixelCount() * sizeof(TPixel));
        state.ResumeTiming();
        scaler(copy);
        benchmark::DoNotOptimize(copy.Bits());
        outputPixels += std::int64_t(copy.PixelCount());
    }
    state.SetItemsProcessed(outputPixels);
}

#define KEZ_SCALER_BENCH(name) \
    BENCHMARK_CAPTURE(BM_Scaler, name, &name)->Unit(benchmark::kMillisecond)

// Factor 2.
KEZ_SCALER_BENCH(ScaleEagleFast);
KEZ_SCALER_BENCH(ScaleEagle2x);
KEZ_SCALER_BENCH(ScaleSuperEagle);
KEZ_SCALER_BENCH(Scale2xFast);
KEZ_SCALER_BENCH(Scale2x);
KEZ_SCALER_BENCH(ScaleAdvInterp2x);
KEZ_SCALER_BENCH(ScaleDES2);
KEZ_SCALER_BENCH(Scale2xSaI);
KEZ_SCALER_BENCH(ScaleSuperSaI);
KEZ_SCALER_BENCH(ScaleEpxC);
KEZ_SCALER_BENCH(ScaleEpxB);
KEZ_SCALER_BENCH(Scale2xSCL);
KEZ_SCALER_BENCH(ScaleSuper2xSCL);
KEZ_SCALER_BENCH(ScaleUltra2xSCL);
KEZ_SCALER_BENCH(ScanlineHorizontal);
KEZ_SCALER_BENCH(ScanlineVertical);
KEZ_SCALER_BENCH(ScaleMame2x);
KEZ_SCALER_BENCH(ScaleMameRgb2x);
KEZ_SCALER_BENCH(ScaleOldTv2x);
KEZ_SCALER_BENCH(DoubleNearest);

// Other factors.
KEZ_SCALER_BENCH(Scale3xFast);
KEZ_SCALER_BENCH(Scale3x);
KEZ_SCALER_BENCH(ScaleAdvInterp3x);
KEZ_SCALER_BENCH(ScaleEagle3x);
KEZ_SCALER_BENCH(ScaleEagle3xB);
KEZ_SCALER_BENCH(ScaleEpx3);
KEZ_SCALER_BENCH(ScaleMame3x);
KEZ_SCALER_BENCH(ScaleMameRgb3x);
KEZ_SCALER_BENCH(ScaleOldTv3x);
KEZ_SCALER_BENCH(TripleNearest);
KEZ_SCALER_BENCH(Scale4xFast);
KEZ_SCALER_BENCH(HalveNearest);

}  // namespace
