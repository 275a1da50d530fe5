// The core of the colour operations that change each pixel from its own value alone. Most of
// them are a PixelLookup: four tables of 256 entries, one per byte of the old pixel, built once
// per call; the new pixel is the OR of the entries its old alpha, red, green and blue select.
// A channel curve puts its value in its own channel's table; a swap puts it in another
// channel's place; alpha is kept by an alpha table that gives the old alpha back, or made
// opaque by one that always gives 0xFF. Looking values up gives exactly what evaluating the
// operation's formula for every pixel would, at the speed of memory.
#pragma once

#include <array>
#include <cstdint>

#include "core/parallel_rows.h"
#include "core/pixel.h"
#include "core/qbitmap.h"

struct PixelLookup {
    std::array<TPixel, 256> byAlpha{}, byRed{}, byGreen{}, byBlue{};
};

// A table of 256 new values of one channel, indexed by its old value.
using ChannelCurve = std::array<std::uint8_t, 256>;

// Red, green and blue each through its own curve; alpha kept.
PixelLookup CurvesLookup(const ChannelCurve& red, const ChannelCurve& green,
                         const ChannelCurve& blue);
// The same curve for all three.
PixelLookup CurvesLookup(const ChannelCurve& all);

// Replaces every pixel with the OR of its four lookups, rows split over the cores.
void ApplyLookup(TQBitmap& bitmap, const PixelLookup& lookup);

// Replaces every pixel p with newPixel(p), rows split over the cores; newPixel must depend on
// p alone and be safe to call from several threads at once.
template <typename NewPixel>
void MapPixels(TQBitmap& bitmap, NewPixel newPixel) {
    const int width = bitmap.Width();
    TPixel* const bits = bitmap.Bits();
    ForRowBands(bitmap.Height(), std::int64_t(bitmap.PixelCount()), [=](int first, int last) {
        TPixel* pixel = bits + std::size_t(first) * std::size_t(width);
        TPixel* const end = bits + std::size_t(last) * std::size_t(width);
        for (; pixel != end; ++pixel) *pixel = newPixel(*pixel);
    });
}
