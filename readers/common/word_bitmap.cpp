/*
 * Checks the six signature bytes, reads the width and height words and the 32-bit count of extra
 * bytes from fixed header offsets, then unpacks one bit per pixel into opaque black or white, row
 * by row. HasWordBitmapSignature is both a public test and the decoder's first check.
 */
#include "readers/common/word_bitmap.h"

#include <algorithm>

#include "readers/common/byte_fields.h"

namespace {

constexpr std::uint8_t kSignature[] = {0x50, 0x49, 0x43, 0xDC, 0x30, 0x30};
constexpr std::size_t kWidthAt = 10;
constexpr std::size_t kHeightAt = 12;
constexpr std::size_t kExtraLengthAt = 16;
constexpr std::size_t kExtraAt = 20;

}  // namespace

bool HasWordBitmapSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

ReadResult DecodeWordBitmap(std::span<const std::uint8_t> bytes, TQBitmap& image) {
    if (!HasWordBitmapSignature(bytes)) return kReadCannotOpen;
    const int width = WordAt(bytes, kWidthAt);
    const int height = WordAt(bytes, kHeightAt);
    if (width > kMaxHeaderDimension || height > kMaxHeaderDimension) return kReadTooBig;
    if (width == 0 || height == 0) return kReadCannotOpen;
    // The skipped length is a full 32 bits: kept in 64 so that a huge one only moves the rows
    // past the end of the file.
    const std::uint64_t rowsAt = kExtraAt + std::uint64_t(DWordAt(bytes, kExtraLengthAt));
    // Rows fill whole 16-bit words. A width of 20 gives (20 + 15) / 16 * 2 = 4 bytes per row, and
    // the last 12 bits go unused.
    const std::uint64_t rowBytes = (std::uint64_t(width) + 15) / 16 * 2;
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint64_t rowAt = rowsAt + std::uint64_t(y) * rowBytes;
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // A row starting at or past the end of the bytes reads as 0, so it comes out white.
            const std::uint8_t byte =
                rowAt < bytes.size() ? ByteAt(bytes, std::size_t(rowAt) + std::size_t(x >> 3)) : 0;
            row[x] = (byte >> (x & 7)) & 1 ? kOpaqueBlack : kOpaqueWhite;
        }
    }
    return kReadOk;
}
