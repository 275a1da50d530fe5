#include "core/resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/parallel_rows.h"

namespace {

constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

double Sinc(double x) {
    if (x == 0.0) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// Windowed sincs reach three pixels out; the window runs over that width.
constexpr double kSincRadius = 3.0;

// The source pixels one target position draws on, and their weights in fixed point.
struct Contribution {
    int first = 0;
    std::vector<int> weights;
};

// Weights for the target positions [firstTarget, firstTarget + count) along one axis of
// targetSize. When shrinking, the kernel is widened by the scale so that every source pixel
// takes part; weights past the picture's edge are left out and the rest renormalised. Each
// position's weights depend on that position alone, so any range of them matches the same
// positions of the whole axis.
std::vector<Contribution> Contributions(int sourceSize, int targetSize, ResamplerKernel kernel,
                                        int firstTarget, int count) {
    const double scale = double(sourceSize) / targetSize;
    const double stretch = std::max(scale, 1.0);
    const double radius = std::max(KernelRadius(kernel) * stretch, 0.5);
    std::vector<Contribution> contributions(static_cast<std::size_t>(count));
    std::vector<double> weights;
    for (int n = 0; n < count; ++n) {
        const int i = firstTarget + n;
        const double centre = (i + 0.5) * scale;
        const int first = std::max(int(std::floor(centre - radius)), 0);
        const int last = std::min(int(std::ceil(centre + radius)), sourceSize - 1);
        weights.clear();
        double total = 0.0;
        for (int j = first; j <= last; ++j) {
            const double w = KernelValue(kernel, (j + 0.5 - centre) / stretch);
            weights.push_back(w);
            total += w;
        }
        Contribution& c = contributions[std::size_t(n)];
        if (total == 0.0) {  // a box narrower than the pixel spacing: take the nearest pixel
            c.first = std::clamp(int(centre), 0, sourceSize - 1);
            c.weights = {kWeightOne};
            continue;
        }
        c.first = first;
        int sum = 0;
        for (double w : weights) {
            c.weights.push_back(int(std::lround(w / total * kWeightOne)));
            sum += c.weights.back();
        }
        // Rounding must not brighten or darken a flat area: the largest weight takes the rest.
        *std::max_element(c.weights.begin(), c.weights.end()) += kWeightOne - sum;
        // Zero weights at either end add nothing: leave them out (enlarging with Hermite at
        // 100 % is then a single weight, and a box a copy).
        const auto nonZero = [](int w) { return w != 0; };
        const auto firstUsed = std::find_if(c.weights.begin(), c.weights.end(), nonZero);
        c.weights.erase(std::find_if(c.weights.rbegin(), c.weights.rend(), nonZero).base(),
                        c.weights.end());
        c.first += int(firstUsed - c.weights.begin());
        c.weights.erase(c.weights.begin(), firstUsed);
    }
    return contributions;
}

std::int64_t WeightCount(const std::vector<Contribution>& contributions) {
    std::int64_t count = 0;
    for (const Contribution& c : contributions) count += std::int64_t(c.weights.size());
    return count;
}

// The pass across keeps 6 extra bits per channel, so that rounding happens once, at the end.
constexpr int kExtraBits = 6;
constexpr int kWideMax = 255 << kExtraBits;

// Four channels of the pass across, alpha, red, green, blue, 16 bits each.
using WidePixel = std::uint64_t;

int WideChannel(int sum) {
    return std::clamp((sum + (kWeightOne >> (kExtraBits + 1))) >> (kWeightBits - kExtraBits), 0,
                      kWideMax);
}

std::uint8_t ToChannel(int sum) {
    return std::uint8_t(
        std::clamp((sum + (kWeightOne << kExtraBits) / 2) >> (kWeightBits + kExtraBits), 0, 255));
}

// A single weight (always the whole of kWeightOne) in each pass: the same sums, done cheaply.
WidePixel WidenPixel(TPixel p) {
    return (WidePixel(p >> 24) << (48 + kExtraBits)) |
           (WidePixel((p >> 16) & 0xFF) << (32 + kExtraBits)) |
           (WidePixel((p >> 8) & 0xFF) << (16 + kExtraBits)) | (WidePixel(p & 0xFF) << kExtraBits);
}

TPixel NarrowPixel(WidePixel p) {
    constexpr int kHalf = 1 << (kExtraBits - 1);
    const auto channel = [](WidePixel v) {
        return std::uint8_t((int(v & 0xFFFF) + kHalf) >> kExtraBits);
    };
    return PackARGB(channel(p >> 32), channel(p >> 16), channel(p), channel(p >> 48));
}

WidePixel FilterAcross(const TPixel* source, const Contribution& c) {
    if (c.weights.size() == 1) return WidenPixel(source[0]);
    int a = 0, r = 0, g = 0, b = 0;
    for (std::size_t k = 0; k < c.weights.size(); ++k) {
        const TPixel p = source[k];
        const int w = c.weights[k];
        a += w * int(p >> 24);
        r += w * int((p >> 16) & 0xFF);
        g += w * int((p >> 8) & 0xFF);
        b += w * int(p & 0xFF);
    }
    return (WidePixel(WideChannel(a)) << 48) | (WidePixel(WideChannel(r)) << 32) |
           (WidePixel(WideChannel(g)) << 16) | WidePixel(WideChannel(b));
}

TPixel FilterDown(const WidePixel* source, std::ptrdiff_t stride, const Contribution& c) {
    int a = 0, r = 0, g = 0, b = 0;
    for (std::size_t k = 0; k < c.weights.size(); ++k) {
        const WidePixel p = source[std::ptrdiff_t(k) * stride];
        const int w = c.weights[k];
        a += w * int(p >> 48);
        r += w * int((p >> 32) & 0xFFFF);
        g += w * int((p >> 16) & 0xFFFF);
        b += w * int(p & 0xFFFF);
    }
    return PackARGB(ToChannel(r), ToChannel(g), ToChannel(b), ToChannel(a));
}

}  // namespace

double KernelRadius(ResamplerKernel kernel) {
    switch (kernel) {
        case ResamplerKernel::Box:
            return 0.5;
        case ResamplerKernel::Hermite:
            return 1.0;
        case ResamplerKernel::Cubic:
        case ResamplerKernel::Mitchell:
        case ResamplerKernel::Spline:
            return 2.0;
        default:
            return kSincRadius;
    }
}

double KernelValue(ResamplerKernel kernel, double x) {
    x = std::abs(x);
    switch (kernel) {
        case ResamplerKernel::Box:
            return x <= 0.5 ? 1.0 : 0.0;
        case ResamplerKernel::Hermite:
            return x < 1.0 ? (2.0 * x - 3.0) * x * x + 1.0 : 0.0;
        case ResamplerKernel::Cubic:  // Keys' cubic with a = -0.5
            if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
            if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
            return 0.0;
        case ResamplerKernel::Mitchell:  // B = C = 1/3
            if (x < 1.0) return (21.0 * x * x * x - 36.0 * x * x + 16.0) / 18.0;
            if (x < 2.0) return (-7.0 * x * x * x + 36.0 * x * x - 60.0 * x + 32.0) / 18.0;
            return 0.0;
        case ResamplerKernel::Spline:  // cubic B-spline
            if (x < 1.0) return (3.0 * x * x * x - 6.0 * x * x + 4.0) / 6.0;
            if (x < 2.0) return (2.0 - x) * (2.0 - x) * (2.0 - x) / 6.0;
            return 0.0;
        default:
            break;
    }
    if (x >= kSincRadius) return 0.0;
    const double t = x / kSincRadius;  // 0 at the centre, 1 at the edge of the window
    const double pi = std::numbers::pi;
    double window = 1.0;
    switch (kernel) {
        case ResamplerKernel::Blackman:
            window = 0.42 + 0.5 * std::cos(pi * t) + 0.08 * std::cos(2.0 * pi * t);
            break;
        case ResamplerKernel::Hann:
            window = 0.5 + 0.5 * std::cos(pi * t);
            break;
        case ResamplerKernel::Hamming:
            window = 0.54 + 0.46 * std::cos(pi * t);
            break;
        case ResamplerKernel::Lanczos:
            window = Sinc(t);
            break;
        default:
            break;
    }
    return Sinc(x) * window;
}

void ResampleRegion(const TBitmap32& source, int targetWidth, int targetHeight,
                    ResamplerKernel kernel, int left, int top, int width, int height, TPixel* out,
                    std::ptrdiff_t outStride) {
    if (source.Empty() || width <= 0 || height <= 0) return;
    // Across first, into rows of the rectangle's width for the source rows the rectangle needs;
    // then down.
    const auto across = Contributions(source.Width(), targetWidth, kernel, left, width);
    const auto down = Contributions(source.Height(), targetHeight, kernel, top, height);
    int firstRow = source.Height(), endRow = 0;
    for (const Contribution& c : down) {
        firstRow = std::min(firstRow, c.first);
        endRow = std::max(endRow, c.first + int(c.weights.size()));
    }
    const int rows = endRow - firstRow;
    std::vector<WidePixel> between(std::size_t(width) * std::size_t(rows));
    ForRowBands(rows, rows * WeightCount(across), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const TPixel* row = source.ScanLine(firstRow + y);
            WidePixel* wide = between.data() + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width; ++x) {
                const Contribution& c = across[std::size_t(x)];
                wide[x] = FilterAcross(row + c.first, c);
            }
        }
    });
    ForRowBands(height, width * WeightCount(down), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const Contribution& c = down[std::size_t(y)];
            TPixel* line = out + std::ptrdiff_t(y) * outStride;
            // Enlarging repeats rows with the same weights (every row of a box's blocks): copy.
            if (y > first && c.first == down[std::size_t(y) - 1].first &&
                c.weights == down[std::size_t(y) - 1].weights) {
                std::memcpy(line, line - outStride, std::size_t(width) * sizeof(TPixel));
                continue;
            }
            const WidePixel* column =
                between.data() + std::size_t(c.first - firstRow) * std::size_t(width);
            if (c.weights.size() == 1) {
                for (int x = 0; x < width; ++x) line[x] = NarrowPixel(column[x]);
                continue;
            }
            for (int x = 0; x < width; ++x) line[x] = FilterDown(column + x, width, c);
        }
    });
}

TBitmap32 ResampleRegion(const TBitmap32& source, int targetWidth, int targetHeight,
                         ResamplerKernel kernel, int left, int top, int width, int height) {
    TBitmap32 region(std::max(width, 0), std::max(height, 0));
    // The overlap of the rectangle with the stretched picture, in 64 bits against overflow.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 =
        std::min<std::int64_t>(std::int64_t(left) + region.Width(), std::max(targetWidth, 0));
    const std::int64_t y1 =
        std::min<std::int64_t>(std::int64_t(top) + region.Height(), std::max(targetHeight, 0));
    if (x0 >= x1 || y0 >= y1) return region;
    ResampleRegion(source, targetWidth, targetHeight, kernel, int(x0), int(y0), int(x1 - x0),
                   int(y1 - y0), region.ScanLine(int(y0 - top)) + (x0 - left), region.Width());
    return region;
}

TBitmap32 ResampleBitmap(const TBitmap32& source, int width, int height, ResamplerKernel kernel) {
    TBitmap32 target(std::max(width, 0), std::max(height, 0));
    if (source.Empty() || target.Empty()) return target;
    ResampleRegion(source, width, height, kernel, 0, 0, width, height, target.Bits(), width);
    return target;
}
