#include "readers/pc/bmp_decoder.h"

#include <algorithm>
#include <bit>

#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"
#include "readers/pc/bmp_layout.h"

namespace {

// The densest a bitmap gets: an RLE run of 255 pixels in two bytes.
constexpr std::int64_t kDensestPixelsPerByte = 128;

// One colour channel of a 16- or 32-bit pixel, given by its mask: the bits are taken out and
// widened to 8 bits by repeating them (5 bits abcde become abcdeabc), so that the brightest
// value is 255; channels wider than 8 bits keep their top 8.
class MaskChannel {
  public:
    explicit MaskChannel(std::uint32_t mask)
        : mask_(mask),
          shift_(mask ? std::countr_zero(mask) : 0),
          bits_(mask ? std::bit_width(mask >> shift_) : 0) {
        if (bits_ == 0 || bits_ > 8) return;
        for (std::uint32_t value = 0; value < (1u << bits_); ++value) {
            std::uint32_t widened = 0;
            for (int filled = 0; filled < 8; filled += bits_) widened = (widened << bits_) | value;
            widened >>= (8 + bits_ - 1) / bits_ * bits_ - 8;  // drop what ran past 8 bits
            widened_[value] = std::uint8_t(widened);
        }
    }

    std::uint8_t operator()(std::uint32_t pixel) const {
        const std::uint32_t value = (pixel & mask_) >> shift_;
        return bits_ > 8 ? std::uint8_t(value >> (bits_ - 8)) : widened_[value];
    }

  private:
    std::uint32_t mask_;
    int shift_;
    int bits_;
    std::array<std::uint8_t, 256> widened_{};
};

struct MaskedPixels {
    MaskChannel red, green, blue;
};

void ConvertMaskedRow(const std::uint8_t* source, int bytesPerPixel, const MaskedPixels& masks,
                      TPixel* row, int count) {
    for (int x = 0; x < count; ++x, source += bytesPerPixel) {
        std::uint32_t pixel = std::uint32_t(source[0]) | std::uint32_t(source[1]) << 8;
        if (bytesPerPixel == 4)
            pixel |= std::uint32_t(source[2]) << 16 | std::uint32_t(source[3]) << 24;
        row[x] = PackARGB(masks.red(pixel), masks.green(pixel), masks.blue(pixel), 255);
    }
}

// The row of the raster that the `stored`-th row of the file fills.
int TargetRow(const BmpLayout& layout, int stored) {
    return layout.topDown ? stored : layout.height - 1 - stored;
}

// Uncompressed rows, each padded to a multiple of four bytes.
void DecodePlainRows(std::span<const std::uint8_t> bytes, const BmpLayout& layout,
                     TQBitmap& image) {
    const int bits = layout.bitsPerPixel;
    const std::int64_t stride = (std::int64_t(layout.width) * bits + 31) / 32 * 4;
    const MaskedPixels masks{MaskChannel(layout.masks[0]), MaskChannel(layout.masks[1]),
                             MaskChannel(layout.masks[2])};
    const bool plainBgrx =
        bits == 32 && layout.masks == std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
    for (int stored = 0; stored < layout.height; ++stored) {
        const std::int64_t at = std::int64_t(layout.dataOffset) + stored * stride;
        if (at >= std::int64_t(bytes.size())) break;
        const std::uint8_t* source = bytes.data() + at;
        const int count = WholePixels(std::int64_t(bytes.size()) - at, bits, layout.width);
        TPixel* row = image.ScanLine(TargetRow(layout, stored));
        if (bits < 8)
            ConvertPackedIndexRow(source, bits, layout.palette, row, count);
        else if (bits == 8)
            ConvertIndexRow(source, layout.palette, row, count);
        else if (bits == 24)
            ConvertBgrRow(source, row, count);
        else if (plainBgrx)
            ConvertBgrxRow(source, row, count, false);
        else
            ConvertMaskedRow(source, bits / 8, masks, row, count);
    }
}

// RLE8 and RLE4: two-byte commands. A non-zero first byte is a run of that many pixels of the
// second byte's index (RLE4 alternates its two nibbles). A zero first byte is an escape: 0 ends
// the row, 1 ends the picture, 2 moves right and up by the next two bytes, and 3 or more is
// that many literal indices padded to a whole number of 16-bit words. Pixels that no command
// reaches take colour 0. Runs that pass the right edge are cut there.
void DecodeRunLengthRows(std::span<const std::uint8_t> bytes, const BmpLayout& layout,
                         TQBitmap& image) {
    image.Fill(layout.palette[0]);
    const std::span<const std::uint8_t> data = BytesFrom(bytes, layout.dataOffset);
    const bool nibbles = layout.storage == BmpPixelStorage::RunLength4;
    const auto indexAt = [nibbles](std::uint8_t byte, int i) -> std::uint8_t {
        if (!nibbles) return byte;
        return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };
    // Past the right edge nothing more is drawn on a row, so x stops there.
    const auto advance = [&layout](int x, int by) { return std::min(x + by, layout.width); };
    int x = 0, stored = 0;
    std::size_t at = 0;
    while (at + 1 < data.size() && stored < layout.height) {
        const std::uint8_t first = data[at], second = data[at + 1];
        at += 2;
        TPixel* row = image.ScanLine(TargetRow(layout, stored));
        if (first > 0) {
            for (int i = 0; i < first && x + i < layout.width; ++i)
                row[x + i] = layout.palette[indexAt(second, i)];
            x = advance(x, first);
        } else if (second == 0) {
            x = 0;
            ++stored;
        } else if (second == 1) {
            break;
        } else if (second == 2) {
            x = advance(x, ByteAt(data, at));
            stored += ByteAt(data, at + 1);
            at += 2;
        } else {
            const std::size_t literalBytes = nibbles ? (second + 1) / 2 : second;
            for (int i = 0; i < second; ++i) {
                const std::size_t from = at + (nibbles ? i / 2 : i);
                if (from >= data.size()) break;
                if (x + i < layout.width) row[x + i] = layout.palette[indexAt(data[from], i)];
            }
            x = advance(x, second);
            at += literalBytes + literalBytes % 2;
        }
    }
}

}  // namespace

ReadResult DecodeBmp(std::span<const std::uint8_t> bytes, TQBitmap& image) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return kReadCannotOpen;
    BmpLayout layout;
    const ReadResult parsed = ParseBmpLayout(bytes, layout);
    if (parsed != kReadOk) return parsed;
    if (!RasterDescribable(layout.width, layout.height, std::int64_t(bytes.size()),
                           kDensestPixelsPerByte))
        return kReadCannotOpen;
    image.SetSize(layout.width, layout.height);
    if (layout.storage == BmpPixelStorage::RunLength8 ||
        layout.storage == BmpPixelStorage::RunLength4)
        DecodeRunLengthRows(bytes, layout, image);
    else
        DecodePlainRows(bytes, layout, image);
    return kReadOk;
}
