/*
 * Shrinks or stretches a raster by area averaging in two separable passes, columns then rows,
 * through float planes, and encodes the result as the thumbnail JPEG.
 */
#include "writers/standard/jpeg_thumbnail.h"

#include <algorithm>
#include <cmath>

#include "writers/standard/standard_encoders.h"

namespace {

struct Tap {
    int source;
    float weight;
};

// For each of `target` cells, the source cells it overlaps and the share of each, summing to 1.
std::vector<std::vector<Tap>> AreaTaps(int sourceSize, int target) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(target));
    const double scale = double(sourceSize) / target;
    for (int t = 0; t < target; ++t) {
        const double begin = t * scale, end = (t + 1) * scale;
        const int first = int(begin);
        // Example: 5 source cells to 2 gives scale 2.5. Target 0 spans 0 to 2.5 and takes cells 0,
        // 1, 2 with weights 0.4, 0.4, 0.2, and target 1 takes cells 2, 3, 4 with 0.2, 0.4, 0.4.
        // The min keeps the rounding of end from reaching past the last cell.
        const int last = std::min(sourceSize - 1, int(std::ceil(end)) - 1);
        for (int s = first; s <= last; ++s) {
            const double overlap = std::min(end, s + 1.0) - std::max(begin, double(s));
            // Zero or negative overlaps that floating-point rounding can leave at a span's edges
            // add no tap.
            if (overlap > 0) taps[std::size_t(t)].push_back({s, float(overlap / scale)});
        }
    }
    return taps;
}

}  // namespace

TQBitmap AreaAverage(const TQBitmap& source, int width, int height) {
    // Negative sizes are clamped to an empty raster rather than passed to the constructor.
    TQBitmap out(std::max(width, 0), std::max(height, 0));
    if (width < 1 || height < 1 || source.Width() < 1 || source.Height() < 1) return out;
    const auto columns = AreaTaps(source.Width(), width);
    const auto rows = AreaTaps(source.Height(), height);
    // Columns first, into three float planes of width x source height.
    std::vector<float> narrow(std::size_t(width) * source.Height() * 3);
    for (int y = 0; y < source.Height(); ++y) {
        const TPixel* line = source.ScanLine(y);
        float* out3 = &narrow[std::size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            float red = 0, green = 0, blue = 0;
            for (const Tap& tap : columns[std::size_t(x)]) {
                const TPixel p = line[tap.source];
                red += tap.weight * RedOf(p);
                green += tap.weight * GreenOf(p);
                blue += tap.weight * BlueOf(p);
            }
            out3[3 * x] = red;
            out3[3 * x + 1] = green;
            out3[3 * x + 2] = blue;
        }
    }
    for (int y = 0; y < height; ++y) {
        TPixel* line = out.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            float sum[3] = {0, 0, 0};
            for (const Tap& tap : rows[std::size_t(y)]) {
                // The column pass stored each source row as width RGB triples, so row s, column x
                // sits at (s * width + x) * 3.
                const float* in3 = &narrow[(std::size_t(tap.source) * width + x) * 3];
                for (int c = 0; c < 3; ++c) sum[c] += tap.weight * in3[c];
            }
            const auto channel = [&](int c) {
                // The weights sum to 1, so each sum stays within 0..255 apart from float error,
                // which the rounding and the clamp absorb.
                return std::uint8_t(ClampToByte(int(std::lround(sum[c]))));
            };
            line[x] = PackARGB(channel(0), channel(1), channel(2), 255);
        }
    }
    return out;
}

std::vector<std::uint8_t> MakeJpegThumbnail(const TQBitmap& raster, int width, int height) {
    return EncodeJpeg(AreaAverage(raster, width, height), 50, true);
}
