#include "ops/filter/intelligent_blur.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ops/filter/channel_rows.h"

namespace {

// Green and blue are smoothed with this limit whatever the threshold.
constexpr int kFixedLimit = 20;

using Rows = ChannelRows<int>;

// One channel of kLanes pixels from x on. Written without branches so that the compiler can
// work on all lanes at once: `close` is 1 exactly when |value - centre| < limit, and `none` is
// 1 when no value was close, which happens only for a limit of 0.
void CloseMeans(const Rows& rows, int index, int x, int limit, int* __restrict result) {
    const int* __restrict above = rows.Plane(-1, index);
    const int* __restrict own = rows.Plane(0, index);
    const int* __restrict below = rows.Plane(1, index);
    for (int lane = 0; lane < kLanes; ++lane) {
        const int at = x + lane;
        const int centre = own[at];
        int sum = 0, count = 0;
        const auto take = [&](int value) {
            const int close = ((std::abs(value - centre) - limit) >> 31) & 1;
            sum += close * value;
            count += close;
        };
        take(above[at - 1]), take(above[at]), take(above[at + 1]);
        take(own[at - 1]), take(centre), take(own[at + 1]);
        take(below[at - 1]), take(below[at]), take(below[at + 1]);
        // Sum div count, or the pixel's own value when count is 0. A sum of at most 2295 over
        // a count of at most 9 truncates exactly in float (see the convolution).
        const int none = ((count - 1) >> 31) & 1;
        result[lane] = int(float(sum + none * centre) / float(count + none));
    }
}

}  // namespace

void IntelligentBlur(TQBitmap& bitmap, int threshold) {
    TQBitmap output(bitmap.Width(), bitmap.Height());
    output.SetFlags(bitmap.Flags());
    // Differences run from 0 to 255, so any threshold past 256 takes them all.
    const int limit = std::clamp(threshold, 0, 256);
    const int width = bitmap.Width();
    FilterInterior<int>(bitmap, output, [&](const Rows& rows, TPixel* out) {
        for (int x = 1; x < width - 1; x += kLanes) {
            int red[kLanes], green[kLanes], blue[kLanes];
            CloseMeans(rows, Rows::kRed, x, limit, red);
            CloseMeans(rows, Rows::kGreen, x, kFixedLimit, green);
            CloseMeans(rows, Rows::kBlue, x, kFixedLimit, blue);
            TPixel pixels[kLanes];
            for (int lane = 0; lane < kLanes; ++lane)
                pixels[lane] =
                    0xFF000000u | TPixel(red[lane] << 16 | green[lane] << 8 | blue[lane]);
            StoreLanes(pixels, out, x, width - 1);
        }
    });
    bitmap = std::move(output);
}
