#include "ops/noise/noise.h"

#include <algorithm>
#include <cstddef>

#include "core/random_source.h"

namespace {

// The pixel with the three changes added to red, green and blue, each limited to 0..255.
TPixel Shifted(TPixel pixel, int red, int green, int blue) {
    return (pixel & 0xFF000000u) | (TPixel(ClampToByte(RedOf(pixel) + red)) << 16) |
           (TPixel(ClampToByte(GreenOf(pixel) + green)) << 8) |
           TPixel(ClampToByte(BlueOf(pixel) + blue));
}

// Calls change(pixel, draws) for every pixel in drawing order, where draws points to the
// pixel's `perPixel` numbers from 0 to bound-1. The numbers are drawn a batch at a time, in the
// same order as one by one.
template <int PerPixel, typename Change>
void ForEachPixel(TQBitmap& bitmap, int bound, Change change) {
    constexpr std::size_t kBatchPixels = 4096;
    int draws[kBatchPixels * PerPixel];
    TPixel* pixel = bitmap.Bits();
    for (std::size_t left = bitmap.PixelCount(); left > 0;) {
        const std::size_t batch = std::min(left, kBatchPixels);
        FillRandomBelow(bound, draws, batch * PerPixel);
        for (std::size_t i = 0; i < batch; ++i, ++pixel)
            *pixel = change(*pixel, draws + i * PerPixel);
        left -= batch;
    }
}

}  // namespace

void AddNoise(TQBitmap& bitmap, int amount) {
    const int half = amount / 2;
    ForEachPixel<1>(bitmap, 256, [&](TPixel pixel, const int* c) {
        if (*c < half) return Shifted(pixel, 15, 15, 15);
        if (*c < amount) return Shifted(pixel, -15, -15, -15);
        return pixel;
    });
}

void AddSaltPepper(TQBitmap& bitmap, int amount) {
    const int half = amount / 2;
    ForEachPixel<1>(bitmap, 256, [&](TPixel pixel, const int* c) {
        if (*c < half) return pixel | 0x00FFFFFFu;
        if (*c < amount) return pixel & 0xFF000000u;
        return pixel;
    });
}

void AddFilmGrain(TQBitmap& bitmap, int amount) {
    // One possible number, 0, minus amount div 2 (0) changes nothing.
    if (amount <= 1) return;
    const int half = amount / 2;
    ForEachPixel<3>(bitmap, amount, [&](TPixel pixel, const int* n) {
        return Shifted(pixel, n[0] - half, n[1] - half, n[2] - half);
    });
}
