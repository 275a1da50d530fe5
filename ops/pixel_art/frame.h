// The frame every pixel-art scaler runs in: one pass over the source row by row, left to
// right, that hands each source pixel's neighbourhood to the scaler's rule and writes the block
// the rule returns into a new raster, which then replaces the source. A scaler is its rule
// only.
//
// Reads beyond the picture repeat its edge pixels, so edge pixels follow the same rules as
// all others.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/qbitmap.h"
#include "ops/pixel_art/colour.h"

// The output block of one source pixel, row by row: for a factor 2 the pixels O0..O3 are
// (2x, 2y), (2x+1, 2y), (2x, 2y+1), (2x+1, 2y+1); for a factor 3, Ok is
// (3x + k mod 3, 3y + k div 3).
template <int Across, int Down = Across>
using Block = std::array<TPixel, std::size_t(Across) * std::size_t(Down)>;

// The pixels around source pixel (x, y): P(dx, dy) for dx and dy from -1 to 2, with their keys
// when the scaler compares by similarity. The 3 x 3 square also has letters, row by row
// A B C / D E F / G H I, E being the pixel itself.
class Neighbourhood {
  public:
    Neighbourhood(const std::array<const Sample*, 4>& rows, int x) : rows_(rows), x_(x) {}

    const Sample& P(int dx, int dy) const { return rows_[dy + 1][x_ + dx]; }

    const Sample& A() const { return P(-1, -1); }
    const Sample& B() const { return P(0, -1); }
    const Sample& C() const { return P(1, -1); }
    const Sample& D() const { return P(-1, 0); }
    const Sample& E() const { return P(0, 0); }
    const Sample& F() const { return P(1, 0); }
    const Sample& G() const { return P(-1, 1); }
    const Sample& H() const { return P(0, 1); }
    const Sample& I() const { return P(1, 1); }

  private:
    std::array<const Sample*, 4> rows_;
    int x_;
};

// Source rows y-1 .. y+2 around the current row, each widened by one repeated edge pixel on
// the left and two on the right. Each source row is converted once as the pass moves down;
// keys are computed only when asked for.
class NeighbourhoodRows {
  public:
    NeighbourhoodRows(const TQBitmap& source, bool withKeys);

    // Makes rows y-1 .. y+2 available; y goes from 0 upward one row at a time.
    void MoveTo(int y);
    Neighbourhood At(int x) const { return Neighbourhood(current_, x); }

  private:
    void Load(int row);
    Sample* Slot(int row) { return storage_.data() + std::size_t((row + 1) & 3) * stride_ + 1; }

    const TQBitmap& source_;
    bool withKeys_;
    std::size_t stride_;
    std::vector<Sample> storage_;
    std::array<const Sample*, 4> current_{};
};

// A raster of the source's size times the factors; throws std::bad_alloc when that size
// cannot be held.
TQBitmap ScaledRaster(const TQBitmap& source, int across, int down);

// The output rows of one row of blocks, fetched once per row so that the inner loops write
// through plain pointers.
template <int Across, int Down>
class BlockRow {
  public:
    BlockRow(TQBitmap& output, int y) {
        for (int row = 0; row < Down; ++row) rows_[row] = output.ScanLine(Down * y + row);
    }

    // Writes the block of source column x.
    void Write(int x, const Block<Across, Down>& block) const {
        for (int row = 0; row < Down; ++row)
            for (int column = 0; column < Across; ++column)
                rows_[row][Across * x + column] = block[row * Across + column];
    }

  private:
    std::array<TPixel*, Down> rows_;
};

// Runs a rule that sees the neighbourhood of each source pixel and returns its Factor x
// Factor block. WithKeys says whether the rule compares by similarity.
template <int Factor, bool WithKeys, typename Rule>
void ScaleByNeighbourhood(TQBitmap& bitmap, Rule rule) {
    const int width = bitmap.Width(), height = bitmap.Height();
    TQBitmap output = ScaledRaster(bitmap, Factor, Factor);
    if (width > 0 && height > 0) {
        NeighbourhoodRows rows(bitmap, WithKeys);
        for (int y = 0; y < height; ++y) {
            rows.MoveTo(y);
            const BlockRow<Factor, Factor> target(output, y);
            for (int x = 0; x < width; ++x) target.Write(x, rule(rows.At(x)));
        }
    }
    bitmap = std::move(output);
}

// Runs a rule that sees only the source pixel itself and returns its Across x Down block.
template <int Across, int Down, typename Rule>
void ScaleEachPixel(TQBitmap& bitmap, Rule rule) {
    const int width = bitmap.Width(), height = bitmap.Height();
    TQBitmap output = ScaledRaster(bitmap, Across, Down);
    for (int y = 0; y < height; ++y) {
        const TPixel* source = bitmap.ScanLine(y);
        const BlockRow<Across, Down> target(output, y);
        for (int x = 0; x < width; ++x) target.Write(x, rule(source[x]));
    }
    bitmap = std::move(output);
}
