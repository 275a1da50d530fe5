#include "ops/common/nearest_colour.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>

namespace {

struct CubeCell {
    int low[3];
    int side;
};

template <typename Entry>
int NearestDistance(const Entry& e, const CubeCell& cell) {
    const int values[3] = {e.red, e.green, e.blue};
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int high = cell.low[c] + cell.side - 1;
        const int gap = values[c] < cell.low[c] ? cell.low[c] - values[c]
                                                : (values[c] > high ? values[c] - high : 0);
        sum += gap * gap;
    }
    return sum;
}

template <typename Entry>
int FarthestDistance(const Entry& e, const CubeCell& cell) {
    const int values[3] = {e.red, e.green, e.blue};
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int high = cell.low[c] + cell.side - 1;
        const int reach = std::max(std::abs(values[c] - cell.low[c]), std::abs(values[c] - high));
        sum += reach * reach;
    }
    return sum;
}

// Appends to `out` the entries of `from` that can be nearest to some colour of `cell`, ordered
// by their least possible distance to the cell (then by palette order), and those distances
// to `bounds` when it is given. An entry whose least distance exceeds the largest distance
// that the best-placed entry has to any colour of the cell loses to that entry everywhere in
// the cell and is left out. `from` must hold every entry that can be nearest anywhere in the
// cell.
template <typename Entry>
void AppendCandidates(const std::vector<Entry>& from, const CubeCell& cell, std::vector<Entry>& out,
                      std::vector<std::uint32_t>* bounds) {
    int limit = std::numeric_limits<int>::max();
    for (const Entry& entry : from) limit = std::min(limit, FarthestDistance(entry, cell));
    struct Candidate {
        int least;
        Entry entry;
    };
    std::vector<Candidate> kept;
    for (const Entry& entry : from) {
        const int least = NearestDistance(entry, cell);
        if (least <= limit) kept.push_back({least, entry});
    }
    std::sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
        return a.least != b.least ? a.least < b.least : a.entry.index < b.entry.index;
    });
    for (const Candidate& candidate : kept) {
        out.push_back(candidate.entry);
        if (bounds) bounds->push_back(static_cast<std::uint32_t>(candidate.least));
    }
}

}  // namespace

NearestColour::NearestColour(std::span<const TPixel> palette)
    : coarse_(std::size_t(kCoarsePerSide) * kCoarsePerSide * kCoarsePerSide),
      coarseBuilt_(coarse_.size(), false),
      cells_(std::size_t(kCellsPerSide) * kCellsPerSide * kCellsPerSide) {
    assert(!palette.empty());
    palette_.reserve(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette_.push_back(Entry{RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i]),
                                 static_cast<std::uint32_t>(i)});
    }
}

const std::vector<NearestColour::Entry>& NearestColour::CoarseCandidates(int red, int green,
                                                                         int blue) {
    const std::size_t index =
        (std::size_t(red) * kCoarsePerSide + std::size_t(green)) * kCoarsePerSide +
        std::size_t(blue);
    if (!coarseBuilt_[index]) {
        constexpr int side = 1 << kCoarseBits;
        AppendCandidates(palette_, CubeCell{{red * side, green * side, blue * side}, side},
                         coarse_[index], nullptr);
        coarseBuilt_[index] = true;
    }
    return coarse_[index];
}

void NearestColour::BuildCell(Cell& cell, int cellRed, int cellGreen, int cellBlue) {
    constexpr int toCoarse = kCoarseBits - kCellBits;
    const std::vector<Entry>& from =
        CoarseCandidates(cellRed >> toCoarse, cellGreen >> toCoarse, cellBlue >> toCoarse);
    constexpr int side = 1 << kCellBits;
    cell.first = static_cast<std::uint32_t>(candidates_.size());
    AppendCandidates(from, CubeCell{{cellRed * side, cellGreen * side, cellBlue * side}, side},
                     candidates_, &bounds_);
    // Short lists are padded with their first entry, which can never change the outcome.
    while (candidates_.size() - cell.first < kAlwaysCompared) {
        candidates_.push_back(candidates_[cell.first]);
        bounds_.push_back(bounds_[cell.first]);
    }
    cell.count = static_cast<std::uint32_t>(candidates_.size()) - cell.first;
}
