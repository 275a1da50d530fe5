/*
 * Keeps the four source rows that ScaleByNeighbourhood reads in one vector, with slot (row + 1) &
 * 3 for each row, so each step down reloads one slot; rows outside the picture clamp to its edge
 * rows. ScaledRaster checks the output size in 64 bits.
 */
#include "ops/pixel_art/frame.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

NeighbourhoodRows::NeighbourhoodRows(const TQBitmap& source, bool withKeys)
    : source_(source),
      withKeys_(withKeys),
      stride_(std::size_t(source.Width()) + 3),
      storage_(4 * stride_) {}

void NeighbourhoodRows::Load(int row) {
    const int width = source_.Width();
    const TPixel* line = source_.ScanLine(std::clamp(row, 0, source_.Height() - 1));
    Sample* slot = Slot(row);
    for (int x = 0; x < width; ++x) slot[x].colour = line[x];
    if (withKeys_)
        for (int x = 0; x < width; ++x) slot[x].key = LumaChromaKey(slot[x].colour);
    // Edge padding for P(-1, dy) and P(2, dy); needs width of at least 1, which
    // ScaleByNeighbourhood ensures.
    slot[-1] = slot[0];
    slot[width] = slot[width + 1] = slot[width - 1];
}

void NeighbourhoodRows::MoveTo(int y) {
    // The first call fills all four slots; later ones load row y+2 into the slot that row y-2
    // held, as (y+3) & 3 equals (y-1) & 3.
    if (y == 0)
        for (int row = -1; row <= 2; ++row) Load(row);
    else
        Load(y + 2);
    for (int k = 0; k < 4; ++k) current_[k] = Slot(y - 1 + k);
}

TQBitmap ScaledRaster(const TQBitmap& source, int across, int down) {
    const std::int64_t width = std::int64_t(source.Width()) * across;
    const std::int64_t height = std::int64_t(source.Height()) * down;
    // A product above INT_MAX is reported instead of wrapping.
    if (width > INT_MAX || height > INT_MAX) throw std::bad_alloc();
    return TQBitmap(int(width), int(height));
}
