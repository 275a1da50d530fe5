/*
 * Reads a GRFX picture. It checks both signatures, takes the size and colour count from the
 * header, and rejects files whose palette runs past the end or whose raster cannot be described.
 * It then fills a 256-entry palette and converts rows of packed 4-bit indices. A row that starts
 * past the end of the file stops the loop, and a row cut short converts only its whole pixels.
 */
#include "readers/home/grf.h"

#include <algorithm>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

ReadResult ReadGrf(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kPaletteAt = 32, kAfterPalette = 6;
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!TextAt(bytes, 0, "GRFX") || !TextAt(bytes, 29, "IMA")) return kReadCannotOpen;
    const int width = WordAt(bytes, 18), height = WordAt(bytes, 20);
    // The pixels follow every entry the header counts, but four-bit indices reach only the
    // first 16 and a table holds no more than 256.
    const std::size_t colours = WordAt(bytes, 26);
    // With 16 colours the pixels start at 32 + 48 + 6 = 86; the test below keeps every palette
    // entry inside the file.
    const std::size_t pixelsAt = kPaletteAt + 3 * colours + kAfterPalette;
    if (pixelsAt > bytes.size()) return kReadCannotOpen;
    if (!RasterDescribable(width, height, file.Size(), 2)) return kReadCannotOpen;

    Palette256 palette{};
    const std::uint8_t* entry = bytes.data() + kPaletteAt;
    // The bound keeps writes within the table when the header counts more than 256 colours.
    for (std::size_t i = 0; i < std::min<std::size_t>(colours, palette.size()); ++i, entry += 3)
        palette[i] = PackARGB(entry[0], entry[1], entry[2], 255);

    image.SetSize(width, height);
    // Two pixels a byte, rounded up: a width of 5 takes 3 bytes, the last low nibble unused.
    const std::size_t rowBytes = (std::size_t(width) + 1) / 2;
    for (int y = 0; y < height; ++y) {
        const std::size_t rowAt = pixelsAt + std::size_t(y) * rowBytes;
        if (rowAt >= bytes.size()) break;
        const int count = WholePixels(std::int64_t(bytes.size() - rowAt), 4, width);
        ConvertPackedIndexRow(bytes.data() + rowAt, 4, palette, image.ScanLine(y), count);
    }
    return kReadOk;
}
