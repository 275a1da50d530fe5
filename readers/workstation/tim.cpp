/*
 * Decodes TIM textures of 16-bit direct colour. It checks the header, then splits each 2-byte
 * little-endian pixel into three 5-bit fields and widens each one to 8 bits. Rows are read until
 * the file runs short, and bit 15 of each pixel is ignored.
 */
#include "readers/workstation/tim.h"

#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

// A 5-bit level widened by repeating its top bits, so that full levels stay full.
std::uint8_t FiveBitLevel(unsigned value) {
    value &= 31;
    // For example, 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
    return std::uint8_t(value << 3 | value >> 2);
}

}  // namespace

ReadResult ReadTim(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::uint8_t kTag = 0x10;
    constexpr std::size_t kFlagsAt = 4, kWidthAt = 16, kHeightAt = 18, kData = 20;
    constexpr std::uint32_t kDirect16 = 2;
    constexpr std::int64_t kCutShortAllowance = 8;
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (ByteAt(bytes, 0) != kTag) return kReadCannotOpen;
    if (ByteAt(bytes, 1) != 0 || DWordAt(bytes, kFlagsAt) != kDirect16)
        return kReadUnsupportedSubformat;
    const int width = WordAt(bytes, kWidthAt), height = WordAt(bytes, kHeightAt);
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kCutShortAllowance))
        return kReadCannotOpen;
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are packed without padding, 2 bytes a pixel, starting at offset 20.
        const std::int64_t at = std::int64_t(kData) + 2 * std::int64_t(y) * width;
        const int count = WholePixels(std::int64_t(bytes.size()) - at, 16, width);
        if (count == 0) break;
        const std::uint8_t* p = bytes.data() + at;
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < count; ++x, p += 2) {
            // The pixel is little-endian: byte 0 holds the low bits, so red comes from its bottom
            // five bits.
            const unsigned word = unsigned(p[0] | p[1] << 8);
            row[x] = PackARGB(FiveBitLevel(word), FiveBitLevel(word >> 5), FiveBitLevel(word >> 10),
                              255);
        }
    }
    return kReadOk;
}
