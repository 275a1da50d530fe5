/*
 * Decodes a true-colour table row: the row's check, then the size from the table or from header
 * words, a size test against the file's length, and a conversion of each row the file reaches, the
 * last perhaps only in part.
 */
#include "readers/atari_st/true_colour.h"

#include <algorithm>

#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"

namespace {

// Even a picture of 24-bit pixels needs no fewer bytes than pixels.
constexpr std::int64_t kDensestPixelsPerByte = 1;

void ConvertFalconRow(const std::uint8_t* source, TPixel* row, int count) {
    for (int x = 0; x < count; ++x, source += 2) {
        const unsigned word = unsigned(source[0]) << 8 | source[1];
        // Channels widen by shifting, not scaling: word 0xFFFF gives 248, 252, 248.
        row[x] = PackARGB(std::uint8_t((word >> 11) << 3), std::uint8_t((word >> 5 & 63) << 2),
                          std::uint8_t((word & 31) << 3), 255);
    }
}

void ConvertRgbRow(const std::uint8_t* source, TPixel* row, int count) {
    for (int x = 0; x < count; ++x, source += 3)
        row[x] = PackARGB(source[0], source[1], source[2], 255);
}

}  // namespace

ReadResult ReadStTrueColourLayout(const StTrueColourLayout& layout, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!layout.check.Accepts(bytes)) return kReadCannotOpen;
    const StTrueColourSize& size = layout.size;
    int width = size.width, height = size.height;
    if (size.source == StSizeSource::kHeaderWords) {
        width = WordBEAt(bytes, size.widthAt);
        height = WordBEAt(bytes, size.heightAt);
    } else if (bytes.size() == layout.check.otherSize) {
        width = size.otherWidth;
        height = size.otherHeight;
    }
    // Header sizes come straight from the file, so they are tested before the raster is sized.
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kDensestPixelsPerByte))
        return kReadCannotOpen;
    image.SetSize(width, height);
    const std::size_t pixelBytes = layout.format == StPixelFormat::kFalcon16 ? 2 : 3;
    const std::size_t rowBytes = std::size_t(width) * pixelBytes;
    for (int y = 0; y < height; ++y) {
        const std::size_t at = layout.data + std::size_t(y) * rowBytes;
        if (at >= bytes.size()) break;
        // Whole pixels only: 7 bytes left of a 24-bit row give 2 pixels; the rest of the row and
        // the rows below keep what SetSize left.
        const int count = int(std::min(rowBytes, bytes.size() - at) / pixelBytes);
        if (layout.format == StPixelFormat::kFalcon16)
            ConvertFalconRow(bytes.data() + at, image.ScanLine(y), count);
        else
            ConvertRgbRow(bytes.data() + at, image.ScanLine(y), count);
    }
    return kReadOk;
}
