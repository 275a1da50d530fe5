// The 3 x 3 filters read a pixel's neighbours one colour channel at a time. ChannelRows holds
// three consecutive source rows split into blue, green and red planes, so that the filters'
// inner loops are plain arithmetic over arrays.
//
// The filters work on kLanes neighbouring pixels at a time, in loops of exactly kLanes steps:
// GCC at its default optimisation turns such a loop into vector code, while a loop over a
// whole row, whose length it does not know, stays one pixel at a time. Each plane carries
// kLanes spare samples at its end, so the last group of a row may read past the row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/parallel_rows.h"
#include "core/qbitmap.h"

constexpr int kLanes = 4;

template <typename Sample>
class ChannelRows {
  public:
    static constexpr int kBlue = 0, kGreen = 1, kRed = 2;

    explicit ChannelRows(const TQBitmap& source)
        : source_(source), stride_(std::size_t(source.Width()) + kLanes), planes_(9 * stride_) {}

    // Makes source rows y-1, y and y+1 available (1 <= y <= height-2). Moving down one row
    // splits only the new bottom row.
    void MoveTo(int y) {
        if (y == y_ + 1) {
            Split(y + 1);
        } else {
            for (int row = y - 1; row <= y + 1; ++row) Split(row);
        }
        y_ = y;
    }

    // Channel `channel` of source row y+dy (dy from -1 to 1).
    const Sample* Plane(int dy, int channel) const {
        return planes_.data() + (std::size_t((y_ + dy) % 3) * 3 + std::size_t(channel)) * stride_;
    }

  private:
    void Split(int row) {
        const TPixel* pixels = source_.ScanLine(row);
        Sample* blue = planes_.data() + std::size_t(row % 3) * 3 * stride_;
        Sample* green = blue + stride_;
        Sample* red = green + stride_;
        const int width = source_.Width();
        int x = 0;
        for (; x + kLanes <= width; x += kLanes)
            SplitRun<kLanes>(pixels + x, blue + x, green + x, red + x);
        for (; x < width; ++x) SplitRun<1>(pixels + x, blue + x, green + x, red + x);
    }

    template <int Count>
    static void SplitRun(const TPixel* __restrict pixels, Sample* __restrict blue,
                         Sample* __restrict green, Sample* __restrict red) {
        for (int i = 0; i < Count; ++i) {
            const TPixel p = pixels[i];
            blue[i] = Sample(p & 0xFF);
            green[i] = Sample((p >> 8) & 0xFF);
            red[i] = Sample((p >> 16) & 0xFF);
        }
    }

    const TQBitmap& source_;
    std::size_t stride_;
    int y_ = -10;  // the centre row now held; far from any row at first
    std::vector<Sample> planes_;
};

// Runs a 3 x 3 filter over the interior of the picture, rows 1 .. height-2, each band of rows on
// its own core: filterRow(rows, out) writes pixels 1 .. width-2 of an output row from the
// source rows around it. Pictures narrower or lower than 3 pixels have no interior.
template <typename Sample, typename FilterRow>
void FilterInterior(const TQBitmap& source, TQBitmap& output, FilterRow filterRow) {
    const int height = source.Height();
    if (source.Width() < 3 || height < 3) return;
    ForRowBands(height - 2, std::int64_t(source.PixelCount()), [&](int first, int last) {
        ChannelRows<Sample> rows(source);
        for (int y = first + 1; y <= last; ++y) {
            rows.MoveTo(y);
            filterRow(static_cast<const ChannelRows<Sample>&>(rows), output.ScanLine(y));
        }
    });
}

// Writes a group of up to kLanes computed pixels to out[x ...], stopping before pixel `end`.
inline void StoreLanes(const TPixel (&pixels)[kLanes], TPixel* out, int x, int end) {
    for (int lane = 0; lane < kLanes && x + lane < end; ++lane) out[x + lane] = pixels[lane];
}
