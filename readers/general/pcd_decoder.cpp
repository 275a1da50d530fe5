#include "readers/general/pcd_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>

#include "readers/common/byte_fields.h"

namespace {

// An image pack holds the picture at several resolutions. The Base one starts at byte 196608:
// 256 groups of two luma rows of 768 bytes, then one row of 384 C1 and one of 384 C2 samples
// that serve both luma rows, each sample two pixels wide. The text "PCD_IPI" at 2048 marks
// the pack; the low two bits of byte 3586 say how the picture was turned when scanned.
constexpr char kSignature[] = "PCD_IPI";
constexpr std::size_t kSignatureAt = 2048;
constexpr std::size_t kOrientationAt = 3586;
constexpr std::size_t kBaseAt = 196608;
constexpr int kWidth = 768, kHeight = 512;
constexpr std::size_t kGroupSize = 2 * kWidth + kWidth;  // two luma rows, two chroma rows

// Photo YCC to RGB as Kodak publishes it: luma scaled by 1.3584, the two chroma channels
// centred on 156 and 137; channels above reference white are clipped.
TPixel YccToPixel(int luma, int c1, int c2) {
    const double y = 1.3584 * luma;
    const double chroma1 = 2.2179 * (c1 - 156);
    const double chroma2 = 1.8215 * (c2 - 137);
    auto clip = [](double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    return PackARGB(clip(y + chroma2), clip(y - 0.194 * chroma1 - 0.509 * chroma2),
                    clip(y + chroma1), 255);
}

// The chroma planes at full size: each sample sits on the even pixels of its two rows, and the
// pixels between samples take the mean of their neighbours.
class ChromaPlane {
  public:
    ChromaPlane(std::span<const std::uint8_t> base, std::size_t offsetInGroup) {
        for (int row = 0; row < kHeight / 2; ++row)
            for (int x = 0; x < kWidth / 2; ++x)
                samples_[row][x] = ByteAt(base, row * kGroupSize + offsetInGroup + x);
    }

    int At(int x, int y) const {
        const int row = y / 2, column = x / 2;
        const int nextRow = std::min(row + 1, kHeight / 2 - 1);
        const int nextColumn = std::min(column + 1, kWidth / 2 - 1);
        const bool oddX = x % 2 != 0, oddY = y % 2 != 0;
        int sum = samples_[row][column] + samples_[row][oddX ? nextColumn : column];
        sum +=
            oddY ? samples_[nextRow][column] + samples_[nextRow][oddX ? nextColumn : column] : sum;
        return (sum + 2) / 4;
    }

  private:
    std::uint8_t samples_[kHeight / 2][kWidth / 2];
};

}  // namespace

bool DecodePcd(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (size < kBaseAt || std::memcmp(data + kSignatureAt, kSignature, 7) != 0) return false;
    const int orientation = ByteAt(bytes, kOrientationAt) & 3;
    const std::span<const std::uint8_t> base = BytesFrom(bytes, kBaseAt);
    const auto c1 = std::make_unique<ChromaPlane>(base, 2 * kWidth);
    const auto c2 = std::make_unique<ChromaPlane>(base, 2 * kWidth + kWidth / 2);
    const bool upright = orientation == 0 || orientation == 2;
    image.SetSize(upright ? kWidth : kHeight, upright ? kHeight : kWidth);
    for (int y = 0; y < kHeight; ++y) {
        const std::size_t lumaAt = std::size_t(y / 2) * kGroupSize + std::size_t(y % 2) * kWidth;
        for (int x = 0; x < kWidth; ++x) {
            const TPixel pixel =
                YccToPixel(ByteAt(base, lumaAt + std::size_t(x)), c1->At(x, y), c2->At(x, y));
            // 1: turned a quarter anticlockwise when scanned; 3: clockwise.
            switch (orientation) {
                case 0:
                    image.SetPixel(x, y, pixel);
                    break;
                case 1:
                    image.SetPixel(y, kWidth - 1 - x, pixel);
                    break;
                case 2:
                    image.SetPixel(kWidth - 1 - x, kHeight - 1 - y, pixel);
                    break;
                default:
                    image.SetPixel(kHeight - 1 - y, x, pixel);
                    break;
            }
        }
    }
    return true;
}
