#include "readers/pc/bmp_2bp.h"

#include <algorithm>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

// A 54-byte header like a Windows bitmap's, of which only the signature, the width (offset 18)
// and the height (offset 22) count; the data offset is not followed. Four palette entries of
// blue, green, red and a spare byte come next, then the rows.
constexpr std::size_t kWidthAt = 18, kHeightAt = 22, kPaletteAt = 54, kRowsAt = 70;

// Rows carry no compression; the bound is the one of the Windows bitmaps whose header these
// files borrow, so that a file cut short still shows the rows it has.
constexpr std::int64_t kDensestPixelsPerByte = 128;

}  // namespace

ReadResult Read2Bp(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(file.Data(), std::size_t(file.Size()));
    if (ByteAt(bytes, 0) != 'B' || ByteAt(bytes, 1) != 'M') return kReadCannotOpen;
    const std::int32_t width = std::int32_t(DWordAt(bytes, kWidthAt));
    const std::int32_t height = std::int32_t(DWordAt(bytes, kHeightAt));
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kDensestPixelsPerByte))
        return kReadCannotOpen;

    Palette256 palette{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = kPaletteAt + 4 * i;
        palette[i] = PackARGB(ByteAt(bytes, at + 2), ByteAt(bytes, at + 1), ByteAt(bytes, at), 255);
    }
    image.SetSize(width, height);
    // Rows are bottom row first, width / 4 bytes each with no padding: the pixels of a last
    // partial byte are not stored, and stay 0.
    const std::int64_t rowBytes = width / 4;
    for (int stored = 0; stored < height; ++stored) {
        const std::int64_t at = std::int64_t(kRowsAt) + stored * rowBytes;
        const std::int64_t available =
            std::min<std::int64_t>(rowBytes, std::int64_t(bytes.size()) - at);
        if (available <= 0) break;
        ConvertPackedIndexRow(bytes.data() + at, 2, palette, image.ScanLine(height - 1 - stored),
                              WholePixels(available, 2, width));
    }
    return kReadOk;
}
