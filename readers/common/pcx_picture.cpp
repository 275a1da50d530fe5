#include "readers/common/pcx_picture.h"

#include <algorithm>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"
#include "readers/common/run_length.h"
#include "readers/common/scratch_bytes.h"

namespace {

// The 128-byte header: 0 maker (10), 1 version, 2 encoding (0 plain, 1 run-length), 3 bits
// per pixel in each plane, 4-11 the window Xmin, Ymin, Xmax, Ymax, 16-63 a 16-colour map of
// red, green, blue entries, 65 the number of planes, 66 the bytes in one row of one plane.
// Rows follow the header, plane after plane within a row; 8-bit pictures end with a marker
// byte and 256 red, green, blue palette entries.
constexpr std::uint8_t kMaker = 10;
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kHeaderMapAt = 16;
constexpr std::size_t kPaletteSize = 768;
constexpr std::size_t kPaletteAndMarkerSize = kPaletteSize + 1;

// A run packet stands for up to 63 bytes in two. Plain pictures are held to the same bound,
// so that a file cut short still decodes.
constexpr std::int64_t kDensestBytesPerByte = 32;

enum class PixelKind { kUnknown, kBlackAndWhite, kIndexed, kRgb, kRgbAlpha };

PixelKind KindOf(const PcxLayout& layout) {
    const int bits = layout.bitsPerPlane, planes = layout.planes;
    if (bits == 8 && planes == 3) return PixelKind::kRgb;
    if (bits == 8 && planes == 4) return PixelKind::kRgbAlpha;
    if (bits == 1 && planes == 1) return PixelKind::kBlackAndWhite;
    const bool wholeBytes = bits == 1 || bits == 2 || bits == 4 || bits == 8;
    const int indexBits = bits * planes;
    if (wholeBytes && planes >= 1 && (indexBits <= 4 || indexBits == 8)) return PixelKind::kIndexed;
    return PixelKind::kUnknown;
}

// The palette for indexed pixels: the header's map for up to 16 colours, the palette at the
// end of the file for 256 (its marker byte in front is not checked).
Palette256 ReadPalette(std::span<const std::uint8_t> bytes, const PcxLayout& layout) {
    Palette256 palette{};
    if (layout.bitsPerPlane * layout.planes <= 4) {
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t at = kHeaderMapAt + 3 * i;
            palette[i] =
                PackARGB(ByteAt(bytes, at), ByteAt(bytes, at + 1), ByteAt(bytes, at + 2), 255);
        }
        return palette;
    }
    const std::size_t at = bytes.size() >= kPaletteSize ? bytes.size() - kPaletteSize : 0;
    for (std::size_t i = 0; i < 256; ++i)
        palette[i] = PackARGB(ByteAt(bytes, at + 3 * i), ByteAt(bytes, at + 3 * i + 1),
                              ByteAt(bytes, at + 3 * i + 2), 255);
    return palette;
}

// Colour planes of one row: red, green, blue and, with four planes, alpha.
void ConvertPlanarRgbRow(const std::uint8_t* source, std::int64_t bytesPerLine, bool alpha,
                         TPixel* row, int count) {
    const std::uint8_t* red = source;
    const std::uint8_t* green = source + bytesPerLine;
    const std::uint8_t* blue = source + 2 * bytesPerLine;
    const std::uint8_t* alphas = source + 3 * bytesPerLine;
    for (int x = 0; x < count; ++x)
        row[x] = PackARGB(red[x], green[x], blue[x], alpha ? alphas[x] : 255);
}

// Index planes of one row: plane p gives bits p x bitsPerPlane and up of each pixel's index.
void ConvertPlanarIndexRow(const std::uint8_t* source, const PcxLayout& layout,
                           const Palette256& palette, TPixel* row, int count) {
    const int bits = layout.bitsPerPlane, perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1u;
    for (int x = 0; x < count; ++x) {
        const int shift = 8 - bits * (x % perByte + 1);
        unsigned index = 0;
        for (int plane = 0; plane < layout.planes; ++plane) {
            const std::uint8_t byte = source[plane * layout.bytesPerLine + x / perByte];
            index |= ((byte >> shift) & mask) << (plane * bits);
        }
        row[x] = palette[index];
    }
}

// Converts the rows that `rows` holds (it may end early).
void ConvertRows(std::span<const std::uint8_t> rows, const PcxLayout& layout, PixelKind kind,
                 const Palette256& palette, TQBitmap& image) {
    const std::int64_t rowBytes = layout.bytesPerLine * layout.planes;
    for (int y = 0; y < layout.height; ++y) {
        const std::int64_t at = y * rowBytes;
        const std::int64_t available = std::int64_t(rows.size()) - at;
        if (available <= 0) break;
        const std::uint8_t* source = rows.data() + at;
        TPixel* row = image.ScanLine(y);
        // Every plane of a pixel must be there: what the last plane holds decides.
        const std::int64_t inLastPlane = available - (layout.planes - 1) * layout.bytesPerLine;
        const int count = WholePixels(inLastPlane, layout.bitsPerPlane, layout.width);
        if (kind == PixelKind::kRgb || kind == PixelKind::kRgbAlpha)
            ConvertPlanarRgbRow(source, layout.bytesPerLine, kind == PixelKind::kRgbAlpha, row,
                                count);
        else if (layout.planes == 1 && layout.bitsPerPlane == 8)
            ConvertIndexRow(source, palette, row, count);
        else if (layout.planes == 1)
            ConvertPackedIndexRow(source, layout.bitsPerPlane, palette, row, count);
        else
            ConvertPlanarIndexRow(source, layout, palette, row, count);
    }
}

}  // namespace

bool ReadPcxHeader(std::span<const std::uint8_t> bytes, PcxLayout& layout) {
    const std::uint8_t version = ByteAt(bytes, 1), encoding = ByteAt(bytes, 2);
    if (ByteAt(bytes, 0) != kMaker || version == 1 || version > 5 || encoding > 1) return false;
    layout.width = WordAt(bytes, 8) - WordAt(bytes, 4) + 1;
    layout.height = WordAt(bytes, 10) - WordAt(bytes, 6) + 1;
    layout.bitsPerPlane = ByteAt(bytes, 3);
    layout.planes = ByteAt(bytes, 65);
    layout.bytesPerLine = WordAt(bytes, 66);
    layout.runLength = encoding == 1;
    return true;
}

ReadResult DecodePcxPicture(std::span<const std::uint8_t> bytes, PcxLayout layout,
                            PcxMonochrome monochrome, TQBitmap& image) {
    PixelKind kind = KindOf(layout);
    if (kind == PixelKind::kUnknown) return kReadUnsupportedFormat;
    // Rows follow the header's bytes-per-line field; where it is too small to hold the width,
    // the smallest row that does is taken.
    const std::int64_t widthBytes = (std::int64_t(layout.width) * layout.bitsPerPlane + 7) / 8;
    layout.bytesPerLine = std::max(layout.bytesPerLine, widthBytes);
    const std::int64_t pictureBytes = layout.bytesPerLine * layout.planes * layout.height;
    const int bitsPerPixel = layout.planes * layout.bitsPerPlane;
    const std::int64_t densestPixelsPerByte =
        (kDensestBytesPerByte * 8 + bitsPerPixel - 1) / bitsPerPixel;
    if (!RasterDescribable(layout.width, layout.height, std::int64_t(bytes.size()),
                           densestPixelsPerByte) ||
        pictureBytes > std::int64_t(bytes.size()) * kDensestBytesPerByte)
        return kReadCannotOpen;

    // Many one-bit pictures leave the header's map empty (all black), so a map whose two
    // colours are the same is not taken.
    Palette256 palette{};
    std::size_t dataEnd = bytes.size();
    if (kind == PixelKind::kBlackAndWhite && monochrome == PcxMonochrome::kHeaderMap) {
        palette = ReadPalette(bytes, layout);
        if (palette[0] != palette[1]) kind = PixelKind::kIndexed;
    }
    if (kind == PixelKind::kBlackAndWhite) {
        palette[0] = kOpaqueBlack;
        palette[1] = kOpaqueWhite;
    } else if (kind == PixelKind::kIndexed) {
        if (bitsPerPixel > 1) palette = ReadPalette(bytes, layout);
        if (bitsPerPixel == 8)
            dataEnd =
                bytes.size() >= kPaletteAndMarkerSize ? bytes.size() - kPaletteAndMarkerSize : 0;
    }
    image.SetSize(layout.width, layout.height);
    const std::span<const std::uint8_t> data =
        dataEnd > kHeaderSize ? bytes.subspan(kHeaderSize, dataEnd - kHeaderSize)
                              : std::span<const std::uint8_t>();
    if (!layout.runLength) {
        ConvertRows(data, layout, kind, palette, image);
        return kReadOk;
    }
    ScratchBytes rows{std::size_t(pictureBytes)};
    ConvertRows(rows.Bytes().first(UnpackPcx(data, rows.Bytes())), layout, kind, palette, image);
    return kReadOk;
}
