#include "writers/c64/multicolour_encoder.h"

#include <array>
#include <cstdint>

#include "ops/dither/gray_levels.h"
#include "writers/c64/formats.h"
#include "writers/work_raster.h"

namespace {

constexpr int kCellWidth = 4, kCellHeight = 8;
constexpr int kCellColumns = kC64MulticolourWidth / kCellWidth;
constexpr int kCellRows = kC64MulticolourHeight / kCellHeight;
static_assert(kCellColumns * kCellRows * kCellHeight == kC64MulticolourBitmapBytes);

using C64MulticolourBitmap = std::array<std::uint8_t, kC64MulticolourBitmapBytes>;

constexpr unsigned PairOf(TPixel pixel) {
    return 3u - (RedOf(pixel) >> 6);
}

void ReduceToC64Tones(const TBitmap32& source, TQBitmap& work) {
    ResampleToQBitmap(source, work, kC64MulticolourWidth, kC64MulticolourHeight);
    // The gray-levels operation with four levels is exactly this reduction: ToGray, then each
    // pixel rounded down to a multiple of 64, passing the remainder on with the
    // Floyd-Steinberg taps (the first and last column and the last row keep theirs).
    GrayLevelsFloyd(work, 4);
}

// `reduced` is 160 x 200.
C64MulticolourBitmap PackC64Multicolour(const TQBitmap& reduced) {
    C64MulticolourBitmap bitmap{};
    std::size_t at = 0;
    for (int cellRow = 0; cellRow < kCellRows; ++cellRow) {
        for (int cellColumn = 0; cellColumn < kCellColumns; ++cellColumn) {
            for (int line = 0; line < kCellHeight; ++line) {
                const TPixel* pixels =
                    reduced.ScanLine(cellRow * kCellHeight + line) + cellColumn * kCellWidth;
                bitmap[at++] =
                    static_cast<std::uint8_t>(PairOf(pixels[0]) << 6 | PairOf(pixels[1]) << 4 |
                                              PairOf(pixels[2]) << 2 | PairOf(pixels[3]));
            }
        }
    }
    return bitmap;
}

}  // namespace

void EncodeC64Multicolour(const TBitmap32& source, TQBitmap& work, TQFile& out) {
    ReduceToC64Tones(source, work);
    const C64MulticolourBitmap bitmap = PackC64Multicolour(work);
    out.WriteBytes(bitmap.data(), bitmap.size());
}
