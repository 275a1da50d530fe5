/*
 * Turns Atari ST bitplanes into pixels through lookup tables: EightIndices merges the spread bits
 * of one byte per plane into eight colour indices, and RowPainter maps those indices to colours
 * through tables it builds once from the palette. DrawStInterleaved reads file rows through
 * StRowBytes, which pads short rows with zeros; DrawStLinePlanes reads a screen buffer the caller
 * fills.
 */
#include "readers/atari_st/planes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// The eight bits of a byte spread one to a byte of a 64-bit value: the bit of pixel j (j = 0
// leftmost, the byte's bit 7) becomes bit 8j. The planes of eight pixels then merge into eight
// indices with a shift and an OR each.
constexpr std::array<std::uint64_t, 256> MakeBitSpread() {
    // Example: byte 0xA0 has bits 7 and 5 set, so pixels 0 and 2 are set and its spread is bit 0
    // plus bit 16.
    std::array<std::uint64_t, 256> spread{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (int j = 0; j < 8; ++j) spread[byte] |= std::uint64_t(byte >> (7 - j) & 1u) << (8 * j);
    return spread;
}

constexpr std::array<std::uint64_t, 256> kBitSpread = MakeBitSpread();

// The indices of eight pixels from one byte of each plane, `stride` bytes apart.
template <int kPlanes>
std::uint64_t EightIndices(const std::uint8_t* planeBytes, std::size_t stride) {
    // Spreads set only bit 0 of each byte, so plane p shifted by p lands in bit p of each pixel's
    // byte.
    std::uint64_t indices = kBitSpread[planeBytes[0]];
    if constexpr (kPlanes >= 2) indices |= kBitSpread[planeBytes[stride]] << 1;
    // kPlanes is 1, 2 or 4: planes 2 and 3 come together.
    if constexpr (kPlanes >= 4) {
        indices |= kBitSpread[planeBytes[2 * stride]] << 2;
        indices |= kBitSpread[planeBytes[3 * stride]] << 3;
    }
    return indices;
}

void StoreIndices(std::uint64_t indices, std::uint8_t* out) {
    for (int j = 0; j < 8; ++j) out[j] = std::uint8_t(indices >> (8 * j));
}

// Draws rows of bitplanes in a palette's colours by table: with one plane each byte's eight
// pixels at once, with more each pair of pixels at once.
class RowPainter {
  public:
    RowPainter(const StPalette& palette, int planes) : planes_(planes) {
        // One plane: entry byte x 8 + j holds the colour of bit 7 - j, so byte 0x80 gives
        // palette[1] then seven palette[0].
        if (planes == 1) {
            for (unsigned byte = 0; byte < 256; ++byte)
                for (unsigned j = 0; j < 8; ++j)
                    bytePixels_[byte * 8 + j] = palette[byte >> (7 - j) & 1];
            return;
        }
        // More planes: pair key k holds the left pixel's index in its low nibble and the right
        // one's in its high nibble; e.g. key 0x53 gives palette[3], palette[5].
        for (unsigned pair = 0; pair < 256; ++pair) {
            pairPixels_[2 * pair] = palette[pair & 15];
            pairPixels_[2 * pair + 1] = palette[pair >> 4];
        }
    }

    void Interleaved(const std::uint8_t* row, int pixels, TPixel* out) const {
        switch (planes_) {
            case 1:
                Bytes(row, pixels, out);
                break;
            case 2:
                InterleavedGroups<2>(row, pixels, out);
                break;
            default:
                InterleavedGroups<4>(row, pixels, out);
                break;
        }
    }

    void LinePlanes(const std::uint8_t* row, int pixels, TPixel* out) const {
        switch (planes_) {
            case 1:
                Bytes(row, pixels, out);
                break;
            case 2:
                LineColumns<2>(row, pixels, out);
                break;
            default:
                LineColumns<4>(row, pixels, out);
                break;
        }
    }

  private:
    void Bytes(const std::uint8_t* bits, int pixels, TPixel* out) const {
        for (int column = 0; column < pixels / 8; ++column, out += 8)
            std::memcpy(out, &bytePixels_[std::size_t(bits[column]) * 8], 8 * sizeof(TPixel));
    }

    void Eight(std::uint64_t indices, TPixel* out) const {
        for (int pair = 0; pair < 4; ++pair, indices >>= 16) {
            // Bytes 0 and 1 of `indices` are the pair's pixels; the second's index, at bits 8-11,
            // becomes the high nibble, and shifting by 16 brings up the next pair.
            const unsigned key = unsigned(indices & 0x0F) | unsigned(indices >> 4 & 0xF0);
            std::memcpy(out + 2 * pair, &pairPixels_[2 * key], 2 * sizeof(TPixel));
        }
    }

    template <int kPlanes>
    void InterleavedGroups(const std::uint8_t* row, int pixels, TPixel* out) const {
        // A group is one word per plane, 2 x kPlanes bytes: stride 2 steps between the planes'
        // words, and row + 1 gives pixels 8 to 15.
        for (int group = 0; group < pixels / 16; ++group, row += 2 * kPlanes, out += 16) {
            Eight(EightIndices<kPlanes>(row, 2), out);
            Eight(EightIndices<kPlanes>(row + 1, 2), out + 8);
        }
    }

    template <int kPlanes>
    void LineColumns(const std::uint8_t* row, int pixels, TPixel* out) const {
        // Plane p's byte of a column lies p x lineBytes on: 320 pixels at 4 planes give 40-byte
        // lines and 160-byte rows.
        const std::size_t lineBytes = std::size_t(pixels / 8);
        for (std::size_t column = 0; column < lineBytes; ++column, out += 8)
            Eight(EightIndices<kPlanes>(row + column, lineBytes), out);
    }

    int planes_;
    std::array<TPixel, 256 * 8> bytePixels_{};
    std::array<TPixel, 256 * 2> pairPixels_{};
};

}  // namespace

void InterleavedIndices(const std::uint8_t* row, int pixels, int planes, std::uint8_t* indices) {
    const auto groups = [&]<int kPlanes>() {
        for (int group = 0; group < pixels / 16; ++group, row += 2 * kPlanes, indices += 16) {
            StoreIndices(EightIndices<kPlanes>(row, 2), indices);
            StoreIndices(EightIndices<kPlanes>(row + 1, 2), indices + 8);
        }
    };
    switch (planes) {
        case 1:
            groups.operator()<1>();
            break;
        case 2:
            groups.operator()<2>();
            break;
        default:
            groups.operator()<4>();
            break;
    }
}

const std::uint8_t* StRowBytes(StBytes bytes, std::size_t at, std::span<std::uint8_t> padded) {
    // Checking at <= size first stops size - at wrapping. A 100-byte file, at 90, 20 padded bytes:
    // 10 copied, 10 zero.
    if (at <= bytes.size() && bytes.size() - at >= padded.size()) return bytes.data() + at;
    std::fill(padded.begin(), padded.end(), 0);
    if (at < bytes.size())
        std::copy(bytes.begin() + std::ptrdiff_t(at), bytes.end(), padded.begin());
    return padded.data();
}

void DrawStInterleaved(StBytes bytes, const StInterleavedRows& rows, const StPalette& palette,
                       TQBitmap& image) {
    image.SetSize(rows.width, rows.height);
    std::vector<std::uint8_t> padded(rows.RowBytes());
    const RowPainter painter(palette, rows.planes);
    for (int y = 0; y < rows.height; ++y) {
        const std::size_t at = rows.data + std::size_t(y) * rows.Pitch();
        painter.Interleaved(StRowBytes(bytes, at, padded), rows.width, image.ScanLine(y));
    }
}

void DrawStLinePlanes(StBytes screen, int width, int height, int planes, const StPalette& palette,
                      TQBitmap& image) {
    image.SetSize(width, height);
    // The screen must hold height x rowBytes bytes: 640 x 400 at one plane and 320 x 200 at four
    // both need 32000.
    const std::size_t rowBytes = std::size_t(width / 8 * planes);
    const RowPainter painter(palette, planes);
    for (int y = 0; y < height; ++y)
        painter.LinePlanes(screen.data() + std::size_t(y) * rowBytes, width, image.ScanLine(y));
}
