#include "writers/standard/png_filter.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

enum FilterType : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Of left, above and upper left, the one closest to left + above - upper left. Written with
// selections rather than branches, so the compiler can work on many bytes at once.
inline int PaethPredictor(int left, int above, int upperLeft) {
    const int pa = std::abs(above - upperLeft);
    const int pb = std::abs(left - upperLeft);
    const int pc = std::abs(left + above - 2 * upperLeft);
    const int aboveOrCorner = pb <= pc ? above : upperLeft;
    return pa <= pb && pa <= pc ? left : aboveOrCorner;
}

// Each filter writes its row to `out` and returns the sum of the differences taken as signed
// bytes, |d| for d in -128..127: the usual measure of how well a row will compress.
inline unsigned Cost(std::uint8_t d) {
    return d < 128 ? d : 256u - d;
}

unsigned FilterSub(const std::uint8_t* row, std::size_t n, std::size_t bpp, std::uint8_t* out) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < bpp && i < n; ++i) sum += Cost(out[i] = row[i]);
    for (std::size_t i = bpp; i < n; ++i) sum += Cost(out[i] = std::uint8_t(row[i] - row[i - bpp]));
    return sum;
}

unsigned FilterUp(const std::uint8_t* row, const std::uint8_t* above, std::size_t n,
                  std::uint8_t* out) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += Cost(out[i] = std::uint8_t(row[i] - above[i]));
    return sum;
}

unsigned FilterAverage(const std::uint8_t* row, const std::uint8_t* above, std::size_t n,
                       std::size_t bpp, std::uint8_t* out) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < bpp && i < n; ++i)
        sum += Cost(out[i] = std::uint8_t(row[i] - (above[i] >> 1)));
    for (std::size_t i = bpp; i < n; ++i)
        sum += Cost(out[i] = std::uint8_t(row[i] - ((row[i - bpp] + above[i]) >> 1)));
    return sum;
}

unsigned FilterPaeth(const std::uint8_t* row, const std::uint8_t* above, std::size_t n,
                     std::size_t bpp, std::uint8_t* out) {
    unsigned sum = 0;
    // With nothing to the left the predictor is the byte above.
    for (std::size_t i = 0; i < bpp && i < n; ++i)
        sum += Cost(out[i] = std::uint8_t(row[i] - above[i]));
    for (std::size_t i = bpp; i < n; ++i)
        sum += Cost(
            out[i] = std::uint8_t(row[i] - PaethPredictor(row[i - bpp], above[i], above[i - bpp])));
    return sum;
}

unsigned SumOfRow(const std::uint8_t* row, std::size_t n) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += Cost(row[i]);
    return sum;
}

}  // namespace

PngRowFilter::PngRowFilter(std::size_t rowBytes, int pixelBytes, bool adaptive)
    : rowBytes_(rowBytes),
      pixelBytes_(std::size_t(pixelBytes)),
      adaptive_(adaptive),
      zeros_(rowBytes, 0),
      candidates_{std::vector<std::uint8_t>(rowBytes), std::vector<std::uint8_t>(rowBytes)} {}

void PngRowFilter::Filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
    const std::size_t n = rowBytes_;
    if (!adaptive_) {
        out[0] = kNone;
        std::memcpy(out + 1, row, n);
        return;
    }
    if (!above) above = zeros_.data();
    // Each filter is tried in the spare row; the best so far is kept by swapping rows.
    const std::uint8_t* best = row;
    std::uint8_t* spare = candidates_[0].data();
    std::uint8_t* other = candidates_[1].data();
    std::uint8_t type = kNone;
    unsigned bestSum = SumOfRow(row, n);
    const auto keepIfBetter = [&](FilterType tried, unsigned sum) {
        if (sum >= bestSum) return;
        bestSum = sum;
        type = tried;
        best = spare;
        std::swap(spare, other);
    };
    keepIfBetter(kSub, FilterSub(row, n, pixelBytes_, spare));
    keepIfBetter(kUp, FilterUp(row, above, n, spare));
    keepIfBetter(kAverage, FilterAverage(row, above, n, pixelBytes_, spare));
    keepIfBetter(kPaeth, FilterPaeth(row, above, n, pixelBytes_, spare));
    out[0] = type;
    std::memcpy(out + 1, best, n);
}
