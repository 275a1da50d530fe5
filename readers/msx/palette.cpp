/*
 * Builds sixteen-colour palettes from a file's two-byte entries, or uses the start-up colours.
 */
#include "readers/msx/palette.h"

#include "readers/common/byte_fields.h"

MsxPalette ReadMsxPalette(std::span<const std::uint8_t> bytes, std::size_t at) {
    MsxPalette palette;
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = MsxPaletteEntry(ByteAt(bytes, at + 2 * i), ByteAt(bytes, at + 2 * i + 1));
    return palette;
}

MsxPalette ScreenPaletteOrDefault(std::span<const std::uint8_t> bytes, std::size_t at) {
    // A file that ends within the palette still uses it, with the missing entries black.
    return bytes.size() > at ? ReadMsxPalette(bytes, at) : kMsxDefaultPalette;
}
