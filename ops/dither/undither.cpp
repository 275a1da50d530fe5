#include "ops/dither/undither.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

TPixel MeanOpaque(TPixel a, TPixel b) {
    // Halving each channel's sum per byte: the common bits plus half of the differing ones.
    const TPixel mean = (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1);
    return 0xFF000000u | (mean & 0x00FFFFFFu);
}

}  // namespace

void Undither(TQBitmap& bitmap) {
    const int width = bitmap.Width(), height = bitmap.Height();
    if (width < 2 || height < 2) return;
    // The tests read the input as it was; a block writes into its own two rows only, so the
    // original of the upper row and of the lower row are all that must be kept aside.
    std::vector<TPixel> upper(bitmap.ScanLine(0), bitmap.ScanLine(0) + width);
    std::vector<TPixel> lower(static_cast<std::size_t>(width));
    for (int y = 0; y + 1 < height; ++y) {
        std::copy_n(bitmap.ScanLine(y + 1), width, lower.begin());
        TPixel* top = bitmap.ScanLine(y);
        TPixel* bottom = bitmap.ScanLine(y + 1);
        for (int x = 0; x + 1 < width; ++x) {
            const TPixel a = upper[x], b = upper[x + 1], c = lower[x], d = lower[x + 1];
            if (a == d && b == c && a != b) {
                const TPixel mean = MeanOpaque(a, b);
                top[x] = top[x + 1] = bottom[x] = bottom[x + 1] = mean;
            }
        }
        std::swap(upper, lower);
    }
}
