#include "readers/pcx.h"

#include <algorithm>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"
#include "readers/common/scratch_bytes.h"
#include "readers/run_length.h"

namespace {

// The 128-byte header: 0 maker (10), 1 version, 2 encoding (0 plain, 1 run-length), 3 bits
// per pixel in each plane, 4-11 the window Xmin, Ymin, Xmax, Ymax, 65 the number of planes,
// 66 the bytes in one row of one plane. Rows follow the header, plane after plane within a
// row; 8-bit pictures end with a marker byte and 256 red, green, blue palette entries.
constexpr std::uint8_t kMaker = 10;
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 768;
constexpr std::size_t kPaletteAndMarkerSize = kPaletteSize + 1;

// A run packet stands for up to 63 bytes in two. Plain pictures are held to the same bound,
// so that a file cut short still decodes.
constexpr std::int64_t kDensestBytesPerByte = 32;

struct PcxLayout {
    int width = 0, height = 0;
    int planes = 0, bitsPerPlane = 0;
    std::int64_t bytesPerLine = 0;
    bool runLength = false;
};

// The layouts this reader decodes: one plane of 1 or 8 bits, or three planes of 8 bits.
bool Decoded(const PcxLayout& layout) {
    if (layout.planes == 1) return layout.bitsPerPlane == 1 || layout.bitsPerPlane == 8;
    return layout.planes == 3 && layout.bitsPerPlane == 8;
}

void ConvertPlanarRgbRow(const std::uint8_t* source, std::int64_t bytesPerLine, TPixel* row,
                         int count) {
    const std::uint8_t* red = source;
    const std::uint8_t* green = source + bytesPerLine;
    const std::uint8_t* blue = source + 2 * bytesPerLine;
    for (int x = 0; x < count; ++x) row[x] = PackARGB(red[x], green[x], blue[x], 255);
}

// Converts the rows that `rows` holds (it may end early).
void ConvertRows(std::span<const std::uint8_t> rows, const PcxLayout& layout,
                 const Palette256& palette, TQBitmap& image) {
    const std::int64_t rowBytes = layout.bytesPerLine * layout.planes;
    for (int y = 0; y < layout.height; ++y) {
        const std::int64_t at = y * rowBytes;
        const std::int64_t available = std::int64_t(rows.size()) - at;
        if (available <= 0) break;
        const std::uint8_t* source = rows.data() + at;
        TPixel* row = image.ScanLine(y);
        if (layout.planes == 3) {
            const std::int64_t inBlue = available - 2 * layout.bytesPerLine;
            ConvertPlanarRgbRow(source, layout.bytesPerLine, row,
                                int(std::clamp<std::int64_t>(inBlue, 0, layout.width)));
        } else if (layout.bitsPerPlane == 8) {
            ConvertIndexRow(source, palette, row, WholePixels(available, 8, layout.width));
        } else {
            ConvertPackedIndexRow(source, 1, palette, row, WholePixels(available, 1, layout.width));
        }
    }
}

}  // namespace

ReadResult ReadPcx(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(file.Data(), std::size_t(file.Size()));
    const std::uint8_t version = ByteAt(bytes, 1), encoding = ByteAt(bytes, 2);
    if (ByteAt(bytes, 0) != kMaker || version == 1 || version > 5 || encoding > 1)
        return kReadCannotOpen;
    PcxLayout layout;
    layout.width = WordAt(bytes, 8) - WordAt(bytes, 4) + 1;
    layout.height = WordAt(bytes, 10) - WordAt(bytes, 6) + 1;
    layout.bitsPerPlane = ByteAt(bytes, 3);
    layout.planes = ByteAt(bytes, 65);
    layout.bytesPerLine = WordAt(bytes, 66);
    layout.runLength = encoding == 1;
    if (!Decoded(layout)) return kReadUnsupportedFormat;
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

    // 1-bit pictures are black and white whatever the header's 16-colour map says.
    Palette256 palette{};
    std::size_t dataEnd = bytes.size();
    if (layout.bitsPerPlane == 1) {
        palette[0] = kOpaqueBlack;
        palette[1] = kOpaqueWhite;
    } else if (layout.planes == 1) {
        // The 256-colour palette is the last 768 bytes; the marker in front is not checked.
        const std::size_t at = bytes.size() >= kPaletteSize ? bytes.size() - kPaletteSize : 0;
        for (std::size_t i = 0; i < 256; ++i)
            palette[i] = PackARGB(ByteAt(bytes, at + 3 * i), ByteAt(bytes, at + 3 * i + 1),
                                  ByteAt(bytes, at + 3 * i + 2), 255);
        dataEnd = bytes.size() >= kPaletteAndMarkerSize ? bytes.size() - kPaletteAndMarkerSize : 0;
    }
    image.SetSize(layout.width, layout.height);
    const std::span<const std::uint8_t> data =
        dataEnd > kHeaderSize ? bytes.subspan(kHeaderSize, dataEnd - kHeaderSize)
                              : std::span<const std::uint8_t>();
    if (!layout.runLength) {
        ConvertRows(data, layout, palette, image);
        return kReadOk;
    }
    ScratchBytes rows{std::size_t(pictureBytes)};
    ConvertRows(rows.Bytes().first(UnpackPcx(data, rows.Bytes())), layout, palette, image);
    return kReadOk;
}
