/*
 * Reads SXG pictures. It checks the signature and takes the format, size and two self-relative
 * offsets from the header. It then fills the palette from the bytes between the palette start and
 * the pixel start, and converts rows of 8-bit or packed 4-bit indices. SxgColour turns each 16-bit
 * word into a colour, either from its three 5-bit fields directly or through the level table.
 */
#include "readers/home/sxg.h"

#include <algorithm>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

// The clones' colour levels: 24 steps from black to white, then values of the hardware's
// own with no place on that ramp.
constexpr std::uint8_t kLevels[32] = {0,   10,  21,  31,  42,  53,  63,  74,  85,  95,  106,
                                      117, 127, 138, 149, 159, 170, 181, 191, 202, 213, 223,
                                      234, 245, 255, 141, 64,  0,   0,   0,   0,   255};

// The offsets count from the ends of their fields at 12 and 14, so a palette offset of 2 puts the
// palette at 16, just after the header.
constexpr std::size_t kPaletteFieldEnd = 14, kPixelFieldEnd = 16;
constexpr std::uint8_t kFourBitFormat = 1;

}  // namespace

TPixel SxgColour(std::uint16_t word) {
    const unsigned red = (word >> 10) & 31, green = (word >> 5) & 31, blue = word & 31;
    if (word & 0x8000)
        return PackARGB(std::uint8_t(red << 3), std::uint8_t(green << 3), std::uint8_t(blue << 3),
                        255);
    // Each field is at most 31, so it always indexes inside the 32-entry table.
    return PackARGB(kLevels[red], kLevels[green], kLevels[blue], 255);
}

ReadResult ReadSxg(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!TextAt(bytes, 0, "\x7FSXG")) return kReadCannotOpen;
    // Any format byte other than 1 is read as eight bits a pixel.
    const int bitsPerPixel = ByteAt(bytes, 7) == kFourBitFormat ? 4 : 8;
    const int width = WordAt(bytes, 8), height = WordAt(bytes, 10);
    const std::size_t paletteOffset = WordAt(bytes, 12), pixelOffset = WordAt(bytes, 14);
    const std::size_t paletteAt = kPaletteFieldEnd + paletteOffset;
    const std::size_t pixelsAt = kPixelFieldEnd + pixelOffset;
    if (paletteAt > bytes.size() || pixelsAt > bytes.size()) return kReadCannotOpen;
    // The last argument is the number of pixels a byte holds: 2 for four-bit data, 1 for
    // eight-bit.
    if (!RasterDescribable(width, height, file.Size(), 8 / bitsPerPixel)) return kReadCannotOpen;

    // The palette fills the room up to the pixels, two bytes an entry; entries the file does
    // not hold, and indices past the palette, stay transparent black.
    const std::int64_t entries =
        std::clamp<std::int64_t>((std::int64_t(pixelsAt) - std::int64_t(paletteAt)) / 2, 0, 256);
    Palette256 palette{};
    for (std::size_t i = 0; i < std::size_t(entries); ++i) {
        const std::size_t at = paletteAt + 2 * i;
        // Entries the count allows but the file does not hold stay transparent black.
        if (at + 2 > bytes.size()) break;
        palette[i] = SxgColour(WordAt(bytes, at));
    }

    image.SetSize(width, height);
    const std::size_t rowBytes = (std::size_t(width) * std::size_t(bitsPerPixel) + 7) / 8;
    for (int y = 0; y < height; ++y) {
        const std::size_t rowAt = pixelsAt + std::size_t(y) * rowBytes;
        // Rows starting past the end stop the loop, and a row cut short converts only its whole
        // pixels.
        if (rowAt >= bytes.size()) break;
        const int count = WholePixels(std::int64_t(bytes.size() - rowAt), bitsPerPixel, width);
        if (bitsPerPixel == 8)
            ConvertIndexRow(bytes.data() + rowAt, palette, image.ScanLine(y), count);
        else
            ConvertPackedIndexRow(bytes.data() + rowAt, 4, palette, image.ScanLine(y), count);
    }
    return kReadOk;
}
