#include "readers/workstation/xwd.h"

#include <bit>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kVersionAt = 4;
constexpr std::uint32_t kVersion6 = 6, kVersion7 = 7;

// Version 7 header fields (32-bit big-endian) past the header size and the version.
constexpr std::size_t kWidthAt = 16, kHeightAt = 20, kByteOrderAt = 28, kBitsPerPixelAt = 44,
                      kBytesPerLineAt = 48, kVisualAt = 52, kRedMaskAt = 56, kGreenMaskAt = 60,
                      kBlueMaskAt = 64, kColourCountAt = 76;
constexpr std::size_t kColourEntry = 12;  // pixel value, 16-bit red, green, blue, flags, pad

// Version 6: display type and planes, pixmap format, width and height, then six 16-bit
// window fields.
constexpr std::size_t kV6PlanesAt = 12, kV6WidthAt = 20, kV6HeightAt = 24;

enum Visual : std::uint32_t {
    kStaticGray = 0,
    kGrayScale = 1,
    kStaticColor = 2,
    kPseudoColor = 3,
    kTrueColor = 4,
    kDirectColor = 5,
};

// A colour mask of the header: where its bits lie and how to widen them to 8 bits.
struct Channel {
    std::uint32_t mask;
    int shift, bits;

    explicit Channel(std::uint32_t m)
        : mask(m), shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)) {}

    std::uint8_t Level(std::uint32_t value) const {
        const std::uint32_t field = (value & mask) >> shift;
        if (bits >= 8) return std::uint8_t(field >> (bits - 8));
        const std::uint32_t top = (1u << bits) - 1;
        return std::uint8_t((field * 255 + top / 2) / top);
    }
};

// One pixel value of `bytesPerPixel` bytes in the file's byte order.
std::uint32_t PixelValue(const std::uint8_t* p, int bytesPerPixel, bool mostSignificantFirst) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytesPerPixel; ++i) {
        const std::uint8_t byte = p[mostSignificantFirst ? i : bytesPerPixel - 1 - i];
        value = value << 8 | byte;
    }
    return value;
}

// A 16-bit level of the colour map scaled to 8 bits, the fraction dropped as both xwdtopnm
// and ImageMagick drop it.
std::uint8_t MapLevel(Bytes bytes, std::size_t at) {
    return std::uint8_t(WordBEAt(bytes, at) * 255u / 65535u);
}

struct Dump {
    std::int64_t width = 0, height = 0;
    std::int64_t pixels = 0;  // offset of the first row
    std::int64_t bytesPerLine = 0;
    int bitsPerPixel = 0;
    bool mostSignificantFirst = true;
    std::uint32_t visual = kDirectColor;
    std::uint32_t masks[3] = {};
    Palette256 colours{};
    bool hasColours = false;
};

// Version 6 dumps: the pixels follow the header and the window's name, one grey byte each
// from a display of one plane, four bytes (a spare one, red, green, blue) from one of three.
ReadResult DescribeVersion6(Bytes bytes, Dump& dump) {
    dump.width = DWordBEAt(bytes, kV6WidthAt);
    dump.height = DWordBEAt(bytes, kV6HeightAt);
    const std::uint32_t planes = DWordBEAt(bytes, kV6PlanesAt);
    if (planes != 1 && planes != 3) return kReadUnsupportedSubformat;
    dump.bitsPerPixel = planes == 1 ? 8 : 32;
    dump.visual = planes == 1 ? kStaticGray : kTrueColor;
    dump.masks[0] = 0xFF0000, dump.masks[1] = 0xFF00, dump.masks[2] = 0xFF;
    dump.pixels = DWordBEAt(bytes, 0);
    dump.bytesPerLine = dump.width * (dump.bitsPerPixel / 8);
    return kReadOk;
}

ReadResult DescribeVersion7(Bytes bytes, Dump& dump) {
    dump.width = DWordBEAt(bytes, kWidthAt);
    dump.height = DWordBEAt(bytes, kHeightAt);
    dump.bitsPerPixel = int(std::min<std::uint32_t>(DWordBEAt(bytes, kBitsPerPixelAt), 64));
    dump.bytesPerLine = DWordBEAt(bytes, kBytesPerLineAt);
    dump.mostSignificantFirst = DWordBEAt(bytes, kByteOrderAt) != 0;
    dump.visual = DWordBEAt(bytes, kVisualAt);
    dump.masks[0] = DWordBEAt(bytes, kRedMaskAt);
    dump.masks[1] = DWordBEAt(bytes, kGreenMaskAt);
    dump.masks[2] = DWordBEAt(bytes, kBlueMaskAt);
    if (dump.bitsPerPixel != 8 && dump.bitsPerPixel != 16 && dump.bitsPerPixel != 24 &&
        dump.bitsPerPixel != 32)
        return kReadUnsupportedSubformat;
    if (dump.visual > kDirectColor) return kReadCannotOpen;

    // The colour map follows the header (which ends with the window's name); entries beyond
    // the 256 that 8-bit pixels can reach are passed over.
    const std::int64_t colours = DWordBEAt(bytes, kColourCountAt);
    const std::int64_t map = DWordBEAt(bytes, 0);
    dump.pixels = map + colours * std::int64_t(kColourEntry);
    const bool mapped = dump.visual == kPseudoColor || dump.visual == kStaticColor ||
                        (dump.visual == kGrayScale && colours > 0);
    if (mapped) {
        if (dump.bitsPerPixel != 8) return kReadUnsupportedSubformat;
        dump.hasColours = true;
        for (std::int64_t i = 0; i < std::min<std::int64_t>(colours, 256); ++i) {
            const std::size_t at = std::size_t(map + i * std::int64_t(kColourEntry));
            const std::uint32_t index = DWordBEAt(bytes, at);
            if (index < 256)
                dump.colours[index] = PackARGB(MapLevel(bytes, at + 4), MapLevel(bytes, at + 6),
                                               MapLevel(bytes, at + 8), 255);
        }
    } else if (dump.visual == kTrueColor || dump.visual == kDirectColor) {
        if (!dump.masks[0] || !dump.masks[1] || !dump.masks[2]) return kReadUnsupportedSubformat;
    }
    return kReadOk;
}

void DecodeRow(const Dump& dump, const std::uint8_t* p, int count, TPixel* row) {
    const int bytesPerPixel = dump.bitsPerPixel / 8;
    const Channel red(dump.masks[0]), green(dump.masks[1]), blue(dump.masks[2]);
    const bool grey = dump.visual == kStaticGray || dump.visual == kGrayScale;
    const Channel level(dump.bitsPerPixel >= 32 ? 0xFFFFFFFFu : (1u << dump.bitsPerPixel) - 1);
    for (int x = 0; x < count; ++x, p += bytesPerPixel) {
        const std::uint32_t value = PixelValue(p, bytesPerPixel, dump.mostSignificantFirst);
        if (dump.hasColours) {
            row[x] = value < 256 ? dump.colours[value] : 0;
        } else if (grey) {
            const std::uint8_t g = level.Level(value);
            row[x] = PackARGB(g, g, g, 255);
        } else {
            row[x] = PackARGB(red.Level(value), green.Level(value), blue.Level(value), 255);
        }
    }
}

}  // namespace

ReadResult ReadXwd(const std::string&, TQFile& file, TQBitmap& image) {
    const Bytes bytes = file.Bytes();
    const std::uint32_t version = DWordBEAt(bytes, kVersionAt);
    if (version != kVersion6 && version != kVersion7) return kReadCannotOpen;
    if (version == kVersion7 && DWordBEAt(bytes, kBitsPerPixelAt) == 1)
        return kReadUnsupportedSubformat;
    Dump dump;
    const ReadResult described =
        version == kVersion7 ? DescribeVersion7(bytes, dump) : DescribeVersion6(bytes, dump);
    if (described != kReadOk) return described;
    if (dump.width > kMaxHeaderDimension || dump.height > kMaxHeaderDimension) return kReadTooBig;
    const std::int64_t size = std::int64_t(bytes.size());
    // A dump cut short down to an eighth of its bytes still shows what it holds.
    if (!RasterDescribable(dump.width, dump.height, size, 8) || dump.pixels >= size)
        return kReadCannotOpen;
    if (dump.bytesPerLine < dump.width * (dump.bitsPerPixel / 8)) return kReadCannotOpen;

    image.SetSize(int(dump.width), int(dump.height));
    for (int y = 0; y < dump.height; ++y) {
        const std::int64_t at = dump.pixels + y * dump.bytesPerLine;
        const int count = WholePixels(size - at, dump.bitsPerPixel, int(dump.width));
        if (count == 0) break;
        DecodeRow(dump, bytes.data() + at, count, image.ScanLine(y));
    }
    return kReadOk;
}
