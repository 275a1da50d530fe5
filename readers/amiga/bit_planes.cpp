#include "readers/amiga/bit_planes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// For each byte of a plane row: its eight bits spread over eight bytes, the leftmost pixel
// (bit 7) in the lowest byte, each byte 0 or 1. Shifted left by q and or-ed together, the
// spread bytes of eight planes give eight pixels' values at once, one byte each.
constexpr std::array<std::uint64_t, 256> kSpreadBits = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            table[byte] |= std::uint64_t((byte >> (7 - bit)) & 1) << (8 * bit);
    return table;
}();

// Byte `column` of `count` plane rows as eight pixel values: pixel i in byte i. The fixed
// counts are unrolled at compile time: this is the inner loop of every planar picture.
template <std::size_t... kPlane>
std::uint64_t GatherPlanes(const std::uint8_t* const* rows, int column,
                           std::index_sequence<kPlane...>) {
    return ((kSpreadBits[rows[kPlane][column]] << kPlane) | ... | std::uint64_t(0));
}

template <int kCount>
std::uint64_t GatherColumn(const std::uint8_t* const* rows, int column) {
    return GatherPlanes(rows, column, std::make_index_sequence<kCount>());
}

std::uint64_t GatherColumn(const std::uint8_t* const* rows, int count, int column) {
    std::uint64_t pixels = 0;
    for (int q = 0; q < count; ++q) pixels |= kSpreadBits[rows[q][column]] << q;
    return pixels;
}

constexpr std::uint8_t PixelByte(std::uint64_t pixels, int i) {
    return std::uint8_t(pixels >> (8 * i));
}

// Walks a row eight pixels at a time: `gather(column)` gives the values of the eight pixels
// of a byte column, `put(x, values, i)` writes pixel x from byte i of them. One call site
// for both the whole columns and the last partial one keeps the gathering inlined.
template <typename Gather, typename Put>
void ForEachColumn(int width, Gather gather, Put put) {
    for (int x = 0; x < width; x += 8) {
        const auto values = gather(x / 8);
        if (width - x >= 8) {
            [&]<std::size_t... kPixel>(std::index_sequence<kPixel...>) {
                (put(x + int(kPixel), values, int(kPixel)), ...);
            }
            (std::make_index_sequence<8>());
        } else {
            for (int i = 0; i < width - x; ++i) put(x + i, values, i);
        }
    }
}

template <int kCount>
void CombineIndexed(const std::uint8_t* const* rows, const Palette256& palette, TPixel* row,
                    int width) {
    ForEachColumn(
        width, [&](int column) { return GatherColumn<kCount>(rows, column); },
        [&](int x, std::uint64_t pixels, int i) { row[x] = palette[PixelByte(pixels, i)]; });
}

using CombineIndexedFunction = void (*)(const std::uint8_t* const*, const Palette256&, TPixel*,
                                        int);
constexpr CombineIndexedFunction kCombineIndexed[] = {
    CombineIndexed<0>, CombineIndexed<1>, CombineIndexed<2>, CombineIndexed<3>, CombineIndexed<4>,
    CombineIndexed<5>, CombineIndexed<6>, CombineIndexed<7>, CombineIndexed<8>,
};

TPixel TrueColourPixel(std::uint64_t red, std::uint64_t green, std::uint64_t blue, int i) {
    return PackARGB(PixelByte(red, i), PixelByte(green, i), PixelByte(blue, i), 255);
}

}  // namespace

void CombineIndexedRow(const std::uint8_t* const* planeRows, int planes, const Palette256& palette,
                       TPixel* row, int width) {
    kCombineIndexed[std::clamp(planes, 0, 8)](planeRows, palette, row, width);
}

void CombineTrueColourRow(const std::uint8_t* const* planeRows, int planes, TPixel* row,
                          int width) {
    const int greenPlanes = std::clamp(planes - 8, 0, 8);
    const int bluePlanes = std::clamp(planes - 16, 0, 8);
    const auto eightPixels = [&](int column) {
        if (bluePlanes == 8)
            return std::array{GatherColumn<8>(planeRows, column),
                              GatherColumn<8>(planeRows + 8, column),
                              GatherColumn<8>(planeRows + 16, column)};
        return std::array{GatherColumn<8>(planeRows, column),
                          GatherColumn(planeRows + 8, greenPlanes, column),
                          GatherColumn(planeRows + 16, bluePlanes, column)};
    };
    ForEachColumn(width, eightPixels, [&](int x, const std::array<std::uint64_t, 3>& rgb, int i) {
        row[x] = TrueColourPixel(rgb[0], rgb[1], rgb[2], i);
    });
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
