#include "ops/geometry/quarter_turns.h"

#include <algorithm>
#include <utility>

#include "core/parallel_rows.h"

namespace {

// The turns walk the new picture in square tiles: the source pixels of one tile lie in a few
// short runs of consecutive source rows, which stay in the cache while the tile's rows are
// written one after another. Column by column over the whole picture, every read would miss.
constexpr int kTile = 32;

// Rows [firstRow, lastRow) of the turned picture. new(x, y) = old(column, row), where a left
// turn takes column w-1-y and row x, a right turn column y and row h-1-x.
template <bool Left>
void TurnRows(const TQBitmap& source, TQBitmap& turned, int firstRow, int lastRow) {
    const int width = source.Width(), height = source.Height();
    for (int tileY = firstRow; tileY < lastRow; tileY += kTile) {
        const int tileBottom = std::min(tileY + kTile, lastRow);
        for (int tileX = 0; tileX < height; tileX += kTile) {
            const int tileRight = std::min(tileX + kTile, height);
            for (int y = tileY; y < tileBottom; ++y) {
                const int column = Left ? width - 1 - y : y;
                TPixel* out = turned.ScanLine(y);
                for (int x = tileX; x < tileRight; ++x)
                    out[x] = source.ScanLine(Left ? x : height - 1 - x)[column];
            }
        }
    }
}

template <bool Left>
void QuarterTurn(TQBitmap& bitmap) {
    TQBitmap turned(bitmap.Height(), bitmap.Width());
    turned.SetFlags(bitmap.Flags());
    ForRowBands(turned.Height(), std::int64_t(bitmap.PixelCount()),
                [&](int first, int last) { TurnRows<Left>(bitmap, turned, first, last); });
    bitmap = std::move(turned);
}

}  // namespace

// The flips and the half turn keep the size, so they move the pixels in place.
void FlipVertical(TQBitmap& bitmap) {
    const int width = bitmap.Width(), height = bitmap.Height();
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(bitmap.ScanLine(y), bitmap.ScanLine(y) + width,
                         bitmap.ScanLine(height - 1 - y));
}

void FlipHorizontal(TQBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        std::reverse(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
}

void Rotate180(TQBitmap& bitmap) {
    std::reverse(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount());
}

void RotateLeft(TQBitmap& bitmap) {
    QuarterTurn<true>(bitmap);
}

void RotateRight(TQBitmap& bitmap) {
    QuarterTurn<false>(bitmap);
}
