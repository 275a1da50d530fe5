#include "readers/general/cel_decoder.h"

#include <algorithm>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

// The 32-byte header: the word 0x9119, width, height, x and y position, bits per pixel (8),
// compression (0: none), the 32-bit size of the pixel data, 16 reserved bytes. A palette of
// 256 red, green, blue entries of 6 bits follows, then one index per pixel, rows top first.
constexpr std::uint16_t kMagic = 0x9119;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kPaletteSize = 768;

}  // namespace

bool DecodeCel(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(data, size);
    const int width = WordAt(bytes, 2), height = WordAt(bytes, 4);
    const std::uint8_t depth = ByteAt(bytes, 10), compression = ByteAt(bytes, 11);
    if (size < kHeaderSize + kPaletteSize || WordAt(bytes, 0) != kMagic) return false;
    if ((depth != 8 && depth != 0) || compression != 0) return false;
    if (!RasterDescribable(width, height, std::int64_t(size), 1)) return false;
    Palette256 palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t at = kHeaderSize + 3 * i;
        auto level = [&](std::size_t k) { return std::uint8_t((bytes[at + k] & 63) << 2); };
        palette[i] = PackARGB(level(0), level(1), level(2), 255);
    }
    image.SetSize(width, height);
    const std::span<const std::uint8_t> pixels = BytesFrom(bytes, kHeaderSize + kPaletteSize);
    for (int y = 0; y < height; ++y) {
        const std::span<const std::uint8_t> row = BytesFrom(pixels, std::size_t(y) * width);
        ConvertIndexRow(row.data(), palette, image.ScanLine(y),
                        WholePixels(std::int64_t(row.size()), 8, width));
    }
    return true;
}
