#include "core/view_render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace {

// The longest side a stretched picture may have: beyond it the picture is not drawn at all
// (positions along it must stay well inside an int).
constexpr double kMaxStretchedSide = double(1 << 30);

// round(size * scale), or -1 when that is not a usable side.
std::int64_t StretchedSide(int size, double scale) {
    const double side = size * scale;
    if (!(side <= kMaxStretchedSide)) return -1;  // also NaN
    return std::llround(side);
}

}  // namespace

void ViewRenderer::Forget() {
    cached_ = false;
    stretched_ = TBitmap32();
    tileDone_.clear();
    tileDone_.shrink_to_fit();
    tileColumns_ = 0;
}

void ViewRenderer::Render(const TBitmap32& source, std::uint64_t generation, double scale,
                          ResamplerKernel kernel, int left, int top, int width, int height,
                          TBitmap32& target) {
    target.SetSize(std::max(width, 0), std::max(height, 0));
    if (target.Empty()) return;
    const bool usable = std::isfinite(scale) && scale > 0.0 && !source.Empty();
    const std::int64_t stretchedWidth = usable ? StretchedSide(source.Width(), scale) : -1;
    const std::int64_t stretchedHeight = usable ? StretchedSide(source.Height(), scale) : -1;
    // The visible part of the stretched picture, in stretched coordinates.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(left) + width, stretchedWidth);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(top) + height, stretchedHeight);
    const bool covered = x0 == left && y0 == top && x1 - x0 == width && y1 - y0 == height;
    // SetSize keeps the old pixels when the size is unchanged: clear what nothing overwrites.
    if (!covered) target.Fill(0);
    if (x0 >= x1 || y0 >= y1) return;

    const int sw = int(stretchedWidth), sh = int(stretchedHeight);
    TPixel* const out = target.ScanLine(int(y0 - top)) + (x0 - left);
    const int w = int(x1 - x0), h = int(y1 - y0);

    // A shrunk (or same-size) picture is kept: it is no larger than the source.
    if (sw <= source.Width() && sh <= source.Height()) {
        if (!cached_ || generation != generation_ || scale != scale_ || kernel != kernel_ ||
            source.Width() != sourceWidth_ || source.Height() != sourceHeight_) {
            Forget();
            try {
                stretched_ = TBitmap32(sw, sh);
            } catch (const std::bad_alloc&) {
                stretched_ = TBitmap32();
            }
            if (!stretched_.Empty()) {
                cached_ = true;
                generation_ = generation;
                scale_ = scale;
                kernel_ = kernel;
                sourceWidth_ = source.Width();
                sourceHeight_ = source.Height();
                tileColumns_ = (sw + kTileSize - 1) / kTileSize;
                const int tileRows = (sh + kTileSize - 1) / kTileSize;
                tileDone_.assign(std::size_t(tileColumns_) * std::size_t(tileRows), 0);
            }
        }
        if (cached_) {
            FillTiles(source, int(x0), int(y0), int(x1), int(y1));
            for (int y = 0; y < h; ++y)
                std::memcpy(out + std::ptrdiff_t(y) * target.Width(),
                            stretched_.ScanLine(int(y0) + y) + x0, std::size_t(w) * sizeof(TPixel));
            return;
        }
    } else {
        Forget();  // the kept picture belongs to another scale
    }
    // Enlarged (or too big to keep): only the visible part, every time.
    ResampleRegion(source, sw, sh, kernel, int(x0), int(y0), w, h, out, target.Width());
}

void ViewRenderer::FillTiles(const TBitmap32& source, int x0, int y0, int x1, int y1) {
    const int sw = stretched_.Width(), sh = stretched_.Height();
    const int firstColumn = x0 / kTileSize, lastColumn = (x1 - 1) / kTileSize;
    const int firstRow = y0 / kTileSize, lastRow = (y1 - 1) / kTileSize;
    // Each tile row's run from its first to its last missing tile; runs of neighbouring rows
    // that match are resampled together (a first paint is then one call for the whole area).
    auto missingRun = [&](int row) {
        const std::uint8_t* done = tileDone_.data() + std::size_t(row) * std::size_t(tileColumns_);
        int first = firstColumn, last = lastColumn;
        while (first <= last && done[first]) ++first;
        while (last >= first && done[last]) --last;
        return std::pair{first, last};
    };
    for (int row = firstRow; row <= lastRow;) {
        const auto [first, last] = missingRun(row);
        int end = row + 1;
        while (end <= lastRow && missingRun(end) == std::pair{first, last}) ++end;
        if (first <= last) {
            const int left = first * kTileSize, top = row * kTileSize;
            const int right = std::min((last + 1) * kTileSize, sw);
            const int bottom = std::min(end * kTileSize, sh);
            ResampleRegion(source, sw, sh, kernel_, left, top, right - left, bottom - top,
                           stretched_.ScanLine(top) + left, sw);
            for (int r = row; r < end; ++r)
                std::fill_n(tileDone_.begin() + std::ptrdiff_t(r) * tileColumns_ + first,
                            last - first + 1, std::uint8_t(1));
        }
        row = end;
    }
}
