#include "ops/filter/enhance_text.h"

#include <algorithm>
#include <utility>

#include "ops/common/to_gray.h"

namespace {

constexpr int kBlock = 16;
constexpr int kBlockArea = kBlock * kBlock;

// The sum of the grays of the block at (left, top); positions past the right or bottom edge
// read the nearest edge pixel.
int BlockSum(const TQBitmap& gray, int left, int top) {
    const int lastX = gray.Width() - 1, lastY = gray.Height() - 1;
    int sum = 0;
    for (int y = top; y < top + kBlock; ++y) {
        const TPixel* row = gray.ScanLine(std::min(y, lastY));
        for (int x = left; x < left + kBlock; ++x) sum += RedOf(row[std::min(x, lastX)]);
    }
    return sum;
}

}  // namespace

void EnhanceText(TQBitmap& bitmap) {
    ToGray(bitmap);
    TQBitmap output(bitmap.Width(), bitmap.Height());
    output.SetFlags(bitmap.Flags());
    const int width = bitmap.Width(), height = bitmap.Height();
    for (int top = 0; top < height; top += kBlock) {
        for (int left = 0; left < width; left += kBlock) {
            // gray > sum / 256 - 10, in whole numbers; the same whether the mean is taken
            // exactly or truncated first, as the gray is whole.
            const int sum = BlockSum(bitmap, left, top);
            for (int y = top; y < std::min(top + kBlock, height); ++y) {
                const TPixel* gray = bitmap.ScanLine(y);
                TPixel* out = output.ScanLine(y);
                for (int x = left; x < std::min(left + kBlock, width); ++x)
                    out[x] = kBlockArea * (RedOf(gray[x]) + 10) > sum ? kOpaqueWhite : kOpaqueBlack;
            }
        }
    }
    bitmap = std::move(output);
}
