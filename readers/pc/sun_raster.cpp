#include "readers/pc/sun_raster.h"

#include <algorithm>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

// The 32-byte header holds eight big-endian 32-bit fields: magic, width, height, depth, data
// length (not used), type, colour-map type and colour-map length in bytes. The colour map
// follows as three planes, all reds, then all greens, then all blues; then the rows, top row
// first, each padded to an even number of bytes.
constexpr std::uint32_t kMagic = 0x59A66A95;
constexpr std::size_t kHeaderSize = 32;
constexpr std::uint32_t kByteEncoded = 2;
constexpr std::uint32_t kRgbOrder = 3;  // true colour stored red first instead of blue first
constexpr std::uint32_t kEqualRgbMap = 1;

// Byte-encoded files pack up to 256 bytes into three: at 1 bit per pixel, 680 pixels a byte.
// The plain files read here are held to that bound, so that a file cut short still decodes.
constexpr std::int64_t kDensestPixelsPerByte = 680;

struct SunHeader {
    std::int64_t width, height;
    std::uint32_t depth, type, mapType, mapLength;
};

// Depth 1: 0 is white and 1 is black.
constexpr Palette256 kMonochrome = [] {
    Palette256 palette{};
    palette[0] = kOpaqueWhite;
    palette[1] = kOpaqueBlack;
    return palette;
}();

constexpr Palette256 kGreyRamp = [] {
    Palette256 palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = PackARGB(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 255);
    return palette;
}();

// The colour map's entries are opaque; indices past it stay transparent black.
Palette256 ReadColourMap(std::span<const std::uint8_t> bytes, std::uint32_t mapLength) {
    Palette256 palette{};
    const std::size_t entries = mapLength / 3;
    for (std::size_t i = 0; i < std::min<std::size_t>(entries, palette.size()); ++i) {
        const std::size_t red = kHeaderSize + i;
        palette[i] = PackARGB(ByteAt(bytes, red), ByteAt(bytes, red + entries),
                              ByteAt(bytes, red + 2 * entries), 255);
    }
    return palette;
}

// Bytes per row: every pixel, a last partial byte included, rounded up to an even count.
std::int64_t RowBytes(std::int64_t width, std::uint32_t depth) {
    const std::int64_t bytes = (width * depth + 7) / 8;
    return bytes + (bytes & 1);
}

// True colour: blue, green, red in the standard type, red, green, blue in the RGB type; 32-bit
// pixels carry a spare byte first.
void ConvertTrueColourRow(const std::uint8_t* source, int bytesPerPixel, bool redFirst, TPixel* row,
                          int count) {
    const int spare = bytesPerPixel - 3;
    for (int x = 0; x < count; ++x, source += bytesPerPixel) {
        const std::uint8_t* c = source + spare;
        row[x] = redFirst ? PackARGB(c[0], c[1], c[2], 255) : PackARGB(c[2], c[1], c[0], 255);
    }
}

void ConvertRow(const std::uint8_t* source, const SunHeader& header, const Palette256& palette,
                TPixel* row, int count) {
    switch (header.depth) {
        case 1:
        case 4:
            ConvertPackedIndexRow(source, int(header.depth), palette, row, count);
            break;
        case 8:
            ConvertIndexRow(source, palette, row, count);
            break;
        case 24:
        case 32:
            ConvertTrueColourRow(source, int(header.depth / 8), header.type == kRgbOrder, row,
                                 count);
            break;
    }
}

}  // namespace

ReadResult ReadSunRaster(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(file.Data(), std::size_t(file.Size()));
    if (DWordBEAt(bytes, 0) != kMagic) return kReadCannotOpen;
    const SunHeader header{DWordBEAt(bytes, 4),  DWordBEAt(bytes, 8),  DWordBEAt(bytes, 12),
                           DWordBEAt(bytes, 20), DWordBEAt(bytes, 24), DWordBEAt(bytes, 28)};
    if (header.type == kByteEncoded) return kReadCannotOpen;
    if (!RasterDescribable(header.width, header.height, std::int64_t(bytes.size()),
                           kDensestPixelsPerByte))
        return kReadCannotOpen;

    // Depth 8 goes through the colour map when the map type says its entries are red, green
    // and blue planes, and is grey otherwise.
    Palette256 palette{};
    if (header.depth == 1)
        palette = kMonochrome;
    else if (header.depth == 4 || (header.depth == 8 && header.mapType == kEqualRgbMap))
        palette = ReadColourMap(bytes, header.mapLength);
    else if (header.depth == 8)
        palette = kGreyRamp;
    image.SetSize(int(header.width), int(header.height));

    const bool decoded = header.depth == 1 || header.depth == 4 || header.depth == 8 ||
                         header.depth == 24 || header.depth == 32;
    if (!decoded) return kReadOk;
    const std::int64_t rowBytes = RowBytes(header.width, header.depth);
    const std::int64_t dataStart = std::int64_t(kHeaderSize) + header.mapLength;
    for (int y = 0; y < header.height && rowBytes > 0; ++y) {
        const std::int64_t at = dataStart + y * rowBytes;
        const std::int64_t available = std::min(rowBytes, std::int64_t(bytes.size()) - at);
        if (available <= 0) break;
        const int count = WholePixels(available, int(header.depth), int(header.width));
        ConvertRow(bytes.data() + at, header, palette, image.ScanLine(y), count);
    }
    return kReadOk;
}
