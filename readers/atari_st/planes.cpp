#include "readers/atari_st/planes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace {

// The eight bits of a byte spread one to a byte of a 64-bit value, the leftmost pixel in the
// first byte in memory. The planes of eight pixels then merge into eight indices with a shift
// and an OR each, and one copy stores them.
constexpr std::array<std::uint64_t, 256> MakeBitSpread() {
    std::array<std::uint64_t, 256> spread{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t bit = byte >> (7 - k) & 1u;
            const int place = std::endian::native == std::endian::little ? k : 7 - k;
            spread[byte] |= bit << (8 * place);
        }
    }
    return spread;
}

constexpr std::array<std::uint64_t, 256> kBitSpread = MakeBitSpread();

template <int kPlanes>
void InterleavedGroups(const std::uint8_t* row, int groups, std::uint8_t* indices) {
    for (int group = 0; group < groups; ++group, row += 2 * kPlanes, indices += 16) {
        std::uint64_t left = 0, right = 0;
        for (int plane = 0; plane < kPlanes; ++plane) {
            left |= kBitSpread[row[2 * plane]] << plane;
            right |= kBitSpread[row[2 * plane + 1]] << plane;
        }
        std::memcpy(indices, &left, 8);
        std::memcpy(indices + 8, &right, 8);
    }
}

void PaintIndices(const std::uint8_t* indices, const StPalette& palette, TPixel* row, int count) {
    for (int x = 0; x < count; ++x) row[x] = palette[indices[x]];
}

// The eight pixels of every byte of a one-plane row, so that such rows are drawn by copying.
class OnePlanePainter {
  public:
    explicit OnePlanePainter(const StPalette& palette) {
        for (unsigned byte = 0; byte < 256; ++byte)
            for (int k = 0; k < 8; ++k)
                pixels_[byte * 8 + unsigned(k)] = palette[byte >> (7 - k) & 1];
    }

    void Paint(const std::uint8_t* bits, TPixel* row, int pixels) const {
        for (int column = 0; column < pixels / 8; ++column, row += 8)
            std::memcpy(row, &pixels_[std::size_t(bits[column]) * 8], 8 * sizeof(TPixel));
    }

  private:
    std::array<TPixel, 256 * 8> pixels_;
};

}  // namespace

void InterleavedIndices(const std::uint8_t* row, int pixels, int planes, std::uint8_t* indices) {
    const int groups = pixels / 16;
    switch (planes) {
        case 1:
            InterleavedGroups<1>(row, groups, indices);
            break;
        case 2:
            InterleavedGroups<2>(row, groups, indices);
            break;
        default:
            InterleavedGroups<4>(row, groups, indices);
            break;
    }
}

void LinePlaneIndices(const std::uint8_t* row, int pixels, int planes, std::uint8_t* indices) {
    const int lineBytes = pixels / 8;
    for (int column = 0; column < lineBytes; ++column, indices += 8) {
        std::uint64_t values = 0;
        for (int plane = 0; plane < planes; ++plane)
            values |= kBitSpread[row[plane * lineBytes + column]] << plane;
        std::memcpy(indices, &values, 8);
    }
}

const std::uint8_t* StRowBytes(StBytes bytes, std::size_t at, std::span<std::uint8_t> padded) {
    if (at <= bytes.size() && bytes.size() - at >= padded.size()) return bytes.data() + at;
    std::fill(padded.begin(), padded.end(), 0);
    if (at < bytes.size())
        std::copy(bytes.begin() + std::ptrdiff_t(at), bytes.end(), padded.begin());
    return padded.data();
}

void DrawStInterleaved(StBytes bytes, const StInterleavedRows& rows, const StPalette& palette,
                       TQBitmap& image) {
    image.SetSize(rows.width, rows.height);
    const std::size_t rowBytes = rows.RowBytes();
    std::vector<std::uint8_t> padded(rowBytes);
    std::vector<std::uint8_t> indices(std::size_t(rows.width));
    const OnePlanePainter onePlane(palette);
    for (int y = 0; y < rows.height; ++y) {
        const std::size_t at = rows.data + std::size_t(y) * rows.Pitch();
        const std::uint8_t* source = StRowBytes(bytes, at, padded);
        TPixel* row = image.ScanLine(y);
        if (rows.planes == 1) {
            onePlane.Paint(source, row, rows.width);
            continue;
        }
        InterleavedIndices(source, rows.width, rows.planes, indices.data());
        PaintIndices(indices.data(), palette, row, rows.width);
    }
}

void DrawStLinePlanes(StBytes screen, int width, int height, int planes, const StPalette& palette,
                      TQBitmap& image) {
    image.SetSize(width, height);
    const std::size_t rowBytes = std::size_t(width / 8 * planes);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
    const OnePlanePainter onePlane(palette);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = screen.data() + std::size_t(y) * rowBytes;
        TPixel* row = image.ScanLine(y);
        if (planes == 1) {
            onePlane.Paint(source, row, width);
            continue;
        }
        LinePlaneIndices(source, width, planes, indices.data());
        PaintIndices(indices.data(), palette, row, width);
    }
}
