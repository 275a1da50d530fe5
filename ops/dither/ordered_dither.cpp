#include "ops/dither/ordered_dither.h"

#include <cmath>
#include <vector>

#include "core/random_source.h"
#include "ops/common/to_gray.h"

namespace {

// Thresholds every pixel with white = isWhite(gray, x, y).
template <typename Rule>
void ThresholdEach(TQBitmap& bitmap, Rule isWhite) {
    ToGray(bitmap);
    for (int y = 0; y < bitmap.Height(); ++y) {
        TPixel* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            row[x] = WithGray(row[x], isWhite(RedOf(row[x]), x, y) ? 255 : 0);
    }
}

}  // namespace

void ThresholdBinary(TQBitmap& bitmap) {
    ThresholdEach(bitmap, [](int gray, int, int) { return gray > 127; });
}

void DitherHalftone(TQBitmap& bitmap) {
    // The screen is a product of one factor per column and one per row, evaluated in extended
    // precision in the order written above (25 * sin(column) first, then times sin(row), then
    // 130 added), so that pixels on the threshold fall the same way every time.
    std::vector<long double> columnFactor(static_cast<std::size_t>(bitmap.Width()));
    for (int x = 0; x < bitmap.Width(); ++x)
        columnFactor[x] = 25.0L * std::sin(3.14L * 110.0L * x / 180.0L);
    std::vector<long double> rowFactor(static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y) rowFactor[y] = std::sin(3.14L * 120.0L * y / 180.0L);
    ThresholdEach(bitmap, [&](int gray, int x, int y) {
        return gray >= 130.0L + columnFactor[x] * rowFactor[y];
    });
}

void DitherBayer(TQBitmap& bitmap) {
    // Indexed [x mod 4][y mod 4]. The entries run 1..16, so the thresholds run from 10.625 to
    // 170: gray 170 and above is white everywhere.
    static constexpr int kMatrix[4][4] = {
        {1, 9, 3, 11}, {13, 5, 15, 7}, {4, 12, 2, 10}, {16, 8, 14, 6}};
    // gray >= M * 10.625 compared exactly in whole numbers: 10.625 = 85 / 8.
    ThresholdEach(bitmap,
                  [](int gray, int x, int y) { return gray * 8 >= kMatrix[x & 3][y & 3] * 85; });
}

void DitherRandom(TQBitmap& bitmap) {
    ThresholdEach(bitmap, [](int gray, int, int) { return gray >= 105 + RandomBelow(50); });
}
