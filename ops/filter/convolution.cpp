#include "ops/filter/convolution.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "ops/filter/channel_rows.h"

namespace {

// Weights of at most 2048 on channels of at most 255 keep every sum of nine products below
// 2^23, so the float sums below are exact whole numbers. The divisor stays below 2^16, where
// one float division of two such numbers truncates to the exact quotient: a quotient that is
// not whole lies at least 1/divisor from the next whole number, more than the division's
// rounding can move it.
using Rows = ChannelRows<float>;

void ConvolveRow(const Rows& rows, const std::array<float, 9>& weights, float divisor, int width,
                 TPixel* out) {
    const float w0 = weights[0], w1 = weights[1], w2 = weights[2], w3 = weights[3], w4 = weights[4],
                w5 = weights[5], w6 = weights[6], w7 = weights[7], w8 = weights[8];
    // One channel of kLanes pixels from x on, limited to 0..255 and truncated.
    const auto channel = [&](int index, int x, int* __restrict result) {
        const float* __restrict above = rows.Plane(-1, index);
        const float* __restrict own = rows.Plane(0, index);
        const float* __restrict below = rows.Plane(1, index);
        for (int lane = 0; lane < kLanes; ++lane) {
            const int at = x + lane;
            const float sum = w0 * above[at - 1] + w1 * above[at] + w2 * above[at + 1] +
                              w3 * own[at - 1] + w4 * own[at] + w5 * own[at + 1] +
                              w6 * below[at - 1] + w7 * below[at] + w8 * below[at + 1];
            result[lane] = int(std::clamp(sum / divisor, 0.0f, 255.0f));
        }
    };
    for (int x = 1; x < width - 1; x += kLanes) {
        int blue[kLanes], green[kLanes], red[kLanes];
        channel(Rows::kBlue, x, blue);
        channel(Rows::kGreen, x, green);
        channel(Rows::kRed, x, red);
        TPixel pixels[kLanes];
        for (int lane = 0; lane < kLanes; ++lane)
            pixels[lane] = 0xFF000000u | TPixel(red[lane] << 16 | green[lane] << 8 | blue[lane]);
        StoreLanes(pixels, out, x, width - 1);
    }
}

}  // namespace

TQBitmap Convolve3x3(const TQBitmap& source, const Kernel3x3& kernel) {
    if (kernel.scale < 1 || kernel.scale > kMaxKernelWeight)
        throw std::invalid_argument("kernel scale out of range");
    int weightSum = 0;
    std::array<float, 9> weights;
    for (std::size_t i = 0; i < 9; ++i) {
        if (std::abs(kernel.weights[i]) > kMaxKernelWeight)
            throw std::invalid_argument("kernel weight out of range");
        weightSum += kernel.weights[i];
        weights[i] = float(kernel.weights[i]);
    }
    // The real weights are weights / scale, and so is their sum: dividing by that sum is
    // dividing the whole-number sum by the whole-number weight sum. A zero sum divides by 1,
    // which for the real weights is the scale. A negative divisor moves its sign to the weights.
    int divisor = weightSum != 0 ? weightSum : kernel.scale;
    if (divisor < 0) {
        divisor = -divisor;
        for (float& weight : weights) weight = -weight;
    }
    TQBitmap output(source.Width(), source.Height());
    output.SetFlags(source.Flags());
    FilterInterior<float>(source, output, [&](const Rows& rows, TPixel* out) {
        ConvolveRow(rows, weights, float(divisor), source.Width(), out);
    });
    return output;
}

void Sharpen(TQBitmap& bitmap, int amount) {
    // In 25ths: k = -amount / 25 is -amount, the centre 1 - 4k is 25 + 4 * amount.
    const int a = std::clamp(amount, -1000, 1000);
    bitmap = Convolve3x3(bitmap, {{0, -a, 0, -a, 25 + 4 * a, -a, 0, -a, 0}, 25});
}

void SmartBlur(TQBitmap& bitmap, int threshold) {
    TQBitmap blurred = Convolve3x3(bitmap, {{1, 2, 1, 2, 4, 2, 1, 2, 1}});
    const auto moved = [threshold](TPixel a, TPixel b) {
        for (int shift = 0; shift <= 16; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > threshold)
                return true;
        return false;
    };
    ForRowBands(bitmap.Height(), std::int64_t(bitmap.PixelCount()), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const TPixel* input = bitmap.ScanLine(y);
            TPixel* out = blurred.ScanLine(y);
            for (int x = 0; x < bitmap.Width(); ++x)
                if (moved(input[x], out[x])) out[x] = input[x];
        }
    });
    bitmap = std::move(blurred);
}

void FindEdges(TQBitmap& bitmap) {
    bitmap = Convolve3x3(bitmap, {{0, 1, 0, 1, -4, 1, 0, 1, 0}});
}

void EnhanceEdges(TQBitmap& bitmap) {
    bitmap = Convolve3x3(bitmap, {{0, 0, 0, -1, 1, 0, 0, 0, 0}});
}

void Emboss(TQBitmap& bitmap) {
    bitmap = Convolve3x3(bitmap, {{-2, -1, 0, -1, 1, 1, 0, 1, 2}});
}
