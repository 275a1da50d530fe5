#include "readers/c64/bitmaps.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "readers/c64/palette.h"

// The decoders move eight bitmap bytes and pairs of pixels as 64-bit words.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr int kCellColumns = 40;
constexpr int kCellRows = 25;
constexpr int kCellSize = 8;
// The screen entry of pictures without a screen: set bits take black (0) from the high
// nibble, clear bits white (1) from the low nibble.
constexpr std::uint8_t kBlackOnWhite = 0x01;

std::size_t BitmapIndex(int cellRow, int cellColumn, int line) {
    return std::size_t(cellRow * kC64Width + cellColumn * kCellSize + line);
}

}  // namespace

void CopyC64Block(std::span<const std::uint8_t> bytes, std::size_t at,
                  std::span<std::uint8_t> destination) {
    const std::size_t available = at < bytes.size() ? bytes.size() - at : 0;
    const std::size_t copied = std::min(available, destination.size());
    if (copied > 0) std::copy_n(bytes.begin() + std::ptrdiff_t(at), copied, destination.begin());
    std::fill(destination.begin() + std::ptrdiff_t(copied), destination.end(), std::uint8_t(0));
}

C64HiresBlock GatherC64Hires(std::span<const std::uint8_t> bytes, std::size_t bitmap,
                             std::size_t screen) {
    C64HiresBlock block;
    CopyC64Block(bytes, bitmap, block.bitmap);
    if (screen != kC64NoScreen)
        CopyC64Block(bytes, screen, block.screen);
    else
        block.screen.fill(kBlackOnWhite);
    return block;
}

C64MulticolourBlock GatherC64Multicolour(std::span<const std::uint8_t> bytes,
                                         const C64MulticolourOffsets& offsets) {
    C64MulticolourBlock block;
    block.background = offsets.background < bytes.size() ? bytes[offsets.background] : 0;
    CopyC64Block(bytes, offsets.bitmap, block.bitmap);
    CopyC64Block(bytes, offsets.screen, block.screen);
    CopyC64Block(bytes, offsets.colour, block.colour);
    return block;
}

void DecodeC64Hires(const C64HiresBlock& block, TQBitmap& image, bool inverted) {
    const TPixel invert = inverted ? 0x00FFFFFFu : 0;
    image.SetSize(kC64Width, kC64Height);
    // Plain pointers and local copies: stores to the raster cannot then be taken for changes
    // to the blocks or to the raster's own fields, which keeps the inner loop free of reloads.
    TPixel* const pixels = image.Bits();
    for (int cellRow = 0; cellRow < kCellRows; ++cellRow) {
        for (int cellColumn = 0; cellColumn < kCellColumns; ++cellColumn) {
            const std::uint8_t cell =
                block.screen[std::size_t(cellRow * kCellColumns + cellColumn)];
            const std::uint64_t clear = C64Colour(cell) ^ invert;
            const std::uint64_t set = C64Colour(cell >> 4) ^ invert;
            // Two bits at a time, as a pair of pixels with the left one in the low half.
            const std::uint64_t pairs[4] = {clear | clear << 32, clear | set << 32,
                                            set | clear << 32, set | set << 32};
            std::uint64_t lines;  // the first line in the low byte
            std::memcpy(&lines, &block.bitmap[BitmapIndex(cellRow, cellColumn, 0)], sizeof lines);
            TPixel* out =
                pixels + std::size_t(cellRow * kCellSize * kC64Width + cellColumn * kCellSize);
            for (int line = 0; line < kCellSize; ++line, out += kC64Width) {
                const unsigned bits = unsigned(lines >> (8 * line)) & 0xFF;
                std::memcpy(out, &pairs[bits >> 6], 8);
                std::memcpy(out + 2, &pairs[(bits >> 4) & 3], 8);
                std::memcpy(out + 4, &pairs[(bits >> 2) & 3], 8);
                std::memcpy(out + 6, &pairs[bits & 3], 8);
            }
        }
    }
}

namespace {

// The four colours of a multicolour cell in the order of the pair values.
inline std::array<TPixel, 4> CellColours(const C64MulticolourBlock& block, std::size_t cell) {
    return {C64Colour(block.background), C64Colour(block.screen[cell] >> 4),
            C64Colour(block.screen[cell]), C64Colour(block.colour[cell])};
}

// Each pair of pixels is written as one 64-bit value, the left pixel in the low half (the
// first in memory). Without interlace the left table already holds both halves; with it the
// right table supplies the high half from the second frame.
template <bool kInterlaced>
void DecodeMulticolourCells(const C64MulticolourBlock& primary,
                            const C64MulticolourBlock& secondary, TPixel* pixels) {
    for (int cellRow = 0; cellRow < kCellRows; ++cellRow) {
        for (int cellColumn = 0; cellColumn < kCellColumns; ++cellColumn) {
            const std::size_t cell = std::size_t(cellRow * kCellColumns + cellColumn);
            const std::array<TPixel, 4> leftColours = CellColours(primary, cell);
            const std::array<TPixel, 4> rightColours = CellColours(secondary, cell);
            std::uint64_t left[4], right[4];
            for (int pair = 0; pair < 4; ++pair) {
                left[pair] = leftColours[pair];
                right[pair] = std::uint64_t(rightColours[pair]) << 32;
                if (!kInterlaced) left[pair] |= right[pair];
            }
            // The eight lines of the cell, the first in the low byte.
            std::uint64_t leftLines, rightLines;
            const std::size_t at = BitmapIndex(cellRow, cellColumn, 0);
            std::memcpy(&leftLines, &primary.bitmap[at], sizeof leftLines);
            std::memcpy(&rightLines, &secondary.bitmap[at], sizeof rightLines);
            TPixel* out =
                pixels + std::size_t(cellRow * kCellSize * kC64Width + cellColumn * kCellSize);
            for (int line = 0; line < kCellSize; ++line, out += kC64Width) {
                const unsigned leftBits = unsigned(leftLines >> (8 * line)) & 0xFF;
                const unsigned rightBits = unsigned(rightLines >> (8 * line)) & 0xFF;
                // Written out pair by pair: with constant shifts the loop needs no counter.
                const auto put = [&](int pair, int shift) {
                    std::uint64_t both = left[(leftBits >> shift) & 3];
                    if (kInterlaced) both |= right[(rightBits >> shift) & 3];
                    std::memcpy(out + 2 * pair, &both, sizeof both);
                };
                put(0, 6);
                put(1, 4);
                put(2, 2);
                put(3, 0);
            }
        }
    }
}

}  // namespace

void DecodeC64Multicolour(const C64MulticolourBlock& primary, const C64MulticolourBlock& secondary,
                          bool interlaced, TQBitmap& image) {
    image.SetSize(kC64Width, kC64Height);
    if (interlaced)
        DecodeMulticolourCells<true>(primary, secondary, image.Bits());
    else
        DecodeMulticolourCells<false>(primary, primary, image.Bits());
}
