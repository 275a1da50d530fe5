// Exact nearest-colour search in a palette (smallest squared RGB distance; of equally near
// entries the first in palette order wins). The colour cube is cut into cells of 8 x 8 x 8;
// the first time a colour falls into a cell, the cell lists the palette entries that can be
// nearest to some colour inside it, ordered by how near they can come, and a search stops at
// the first entry that cannot beat the best found so far. Cells are filled from the lists of
// coarser 32 x 32 x 32 cells, so that a large palette is scanned once per coarse cell only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/pixel.h"

class NearestColour {
  public:
    // The palette must not be empty; alpha of its entries is ignored.
    explicit NearestColour(std::span<const TPixel> palette);

    struct Entry {
        std::uint8_t red, green, blue;
        std::uint32_t index;  // in the palette
    };

    // The palette entry nearest to (red, green, blue), each 0..255. The reference stays valid
    // until the next search.
    const Entry& FindEntry(int red, int green, int blue) {
        Cell& cell = cells_[CellIndex(red >> kCellBits, green >> kCellBits, blue >> kCellBits)];
        if (cell.count == 0)
            BuildCell(cell, red >> kCellBits, green >> kCellBits, blue >> kCellBits);
        const Entry* const first = candidates_.data() + cell.first;
        // Distance and index in one key: the smallest key is the nearest entry and, of equally
        // near ones, the first in palette order. Every list holds at least kAlwaysCompared
        // entries, compared without a branch; the rest come by their least possible distance
        // to the cell, so the search stops at the first that cannot beat the best found.
        const auto keyOf = [&](const Entry& entry) {
            const int dr = red - entry.red, dg = green - entry.green, db = blue - entry.blue;
            return (std::uint64_t(std::uint32_t(dr * dr + dg * dg + db * db)) << 32) | entry.index;
        };
        std::uint64_t best = keyOf(first[0]);
        const Entry* found = first;
        for (int i = 1; i < kAlwaysCompared; ++i) {
            const std::uint64_t key = keyOf(first[i]);
            found = key < best ? first + i : found;
            best = key < best ? key : best;
        }
        const Entry* const end = first + cell.count;
        const std::uint32_t* bound = bounds_.data() + cell.first + kAlwaysCompared;
        for (const Entry* entry = first + kAlwaysCompared;
             entry < end && (std::uint64_t(*bound) << 32) <= best; ++entry, ++bound) {
            const std::uint64_t key = keyOf(*entry);
            found = key < best ? entry : found;
            best = key < best ? key : best;
        }
        return *found;
    }

    // Index of the palette entry nearest to (red, green, blue).
    int Find(int red, int green, int blue) {
        return static_cast<int>(FindEntry(red, green, blue).index);
    }
    int Find(TPixel colour) { return Find(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

  private:
    static constexpr int kCellBits = 3;  // a cell is 2^3 values wide along each channel
    static constexpr int kCellsPerSide = 256 >> kCellBits;
    static constexpr int kCoarseBits = 5;
    static constexpr int kCoarsePerSide = 256 >> kCoarseBits;
    // Most cells of a palette fitted to a picture hold a few entries; comparing that many
    // always costs less than the mispredicted branches of a loop of varying length.
    static constexpr int kAlwaysCompared = 4;

    struct Cell {
        std::uint32_t first = 0;
        std::uint32_t count = 0;  // 0 until built; then kAlwaysCompared or more
    };

    static std::size_t CellIndex(int r, int g, int b) {
        return (std::size_t(r) * kCellsPerSide + std::size_t(g)) * kCellsPerSide + std::size_t(b);
    }
    void BuildCell(Cell& cell, int cellRed, int cellGreen, int cellBlue);
    const std::vector<Entry>& CoarseCandidates(int red, int green, int blue);

    std::vector<Entry> palette_;
    std::vector<std::vector<Entry>> coarse_;
    std::vector<bool> coarseBuilt_;
    std::vector<Cell> cells_;
    std::vector<Entry> candidates_;  // every built cell's entries, one cell after another
    // Beside each candidate, its least squared distance to any colour of its cell.
    std::vector<std::uint32_t> bounds_;
};
