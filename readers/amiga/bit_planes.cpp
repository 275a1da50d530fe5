#include "readers/amiga/bit_planes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// For each byte of a plane row: its eight bits spread over eight bytes, the leftmost pixel
// (bit 7) in the lowest byte, each byte 0 or 1. Shifted left by q and or-ed together, the
// spread bytes of planes 0-7 give the eight pixels' values at once.
constexpr std::array<std::uint64_t, 256> kSpreadBits = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            table[byte] |= std::uint64_t((byte >> (7 - bit)) & 1) << (8 * bit);
    return table;
}();

void StoreEightPixels(std::uint8_t* to, std::uint64_t pixels) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &pixels, 8);
    } else {
        for (int i = 0; i < 8; ++i) to[i] = std::uint8_t(pixels >> (8 * i));
    }
}

}  // namespace

PlaneCombiner::PlaneCombiner(int width, int planes)
    : planes_(planes),
      groups_((planes + 7) / 8),
      rowBytes_(std::size_t(PlaneRowBytes(width))),
      stride_(rowBytes_ * 8),
      values_(stride_ * std::size_t(std::max(groups_, 1))) {}

void PlaneCombiner::Combine(const std::uint8_t* const* planeRows) {
    for (int g = 0; g < groups_; ++g) {
        const std::uint8_t* const* rows = planeRows + 8 * g;
        const int count = std::min(8, planes_ - 8 * g);
        std::uint8_t* out = values_.data() + std::size_t(g) * stride_;
        for (std::size_t column = 0; column < rowBytes_; ++column, out += 8) {
            std::uint64_t pixels = 0;
            for (int q = 0; q < count; ++q) pixels |= kSpreadBits[rows[q][column]] << q;
            StoreEightPixels(out, pixels);
        }
    }
}

PlaneRowSource::PlaneRowSource(std::span<const std::uint8_t> data, int planes,
                               std::int64_t rowBytes)
    : data_(data), rowBytes_(rowBytes), spare_(std::size_t(planes) * std::size_t(rowBytes)) {}

const std::uint8_t* PlaneRowSource::Row(int p, std::int64_t at) {
    const std::int64_t size = std::int64_t(data_.size());
    if (at + rowBytes_ <= size) return data_.data() + at;
    std::uint8_t* spare = spare_.data() + std::size_t(p) * std::size_t(rowBytes_);
    std::memset(spare, 0, std::size_t(rowBytes_));
    if (at < size) std::memcpy(spare, data_.data() + at, std::size_t(size - at));
    return spare;
}
