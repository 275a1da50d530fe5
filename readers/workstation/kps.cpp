/*
 * Checks the signature and the header dimensions, builds a 256-entry palette from a companion file
 * or a grey ramp, then maps each byte of the pixel rows through it. Rows are converted until the
 * data runs out, and any later rows are left unwritten.
 */
#include "readers/workstation/kps.h"

#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/companion.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kEntrySize = 4;
constexpr std::size_t kPaletteBytes = 256 * kEntrySize;

// The grey ramp, with the entries a companion holds laid over it.
Palette256 PictureColours(const std::string& fileName) {
    Palette256 palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = PackARGB(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 255);
    struct Companion {
        const char* extension;
        std::size_t entriesAt;
    };
    // The ".pal" companion is tried first, and the first companion that reads ends the loop, so
    // ".kpll" is consulted only when ".pal" cannot be read.
    for (const Companion companion : {Companion{"pal", 0}, Companion{"kpll", 8}}) {
        const auto bytes =
            ReadCompanionStart(fileName, companion.extension, companion.entriesAt + kPaletteBytes);
        if (!bytes) continue;
        const Bytes entries = BytesFrom(*bytes, companion.entriesAt);
        // Only whole four-byte entries are copied, so a companion shorter than asked overrides
        // just the leading entries and the grey ramp stays for the rest.
        for (std::size_t i = 0; i < entries.size() / kEntrySize; ++i) {
            const std::uint8_t* entry = entries.data() + i * kEntrySize;
            // Entries are stored red, blue, green, so bytes 0, 2 and 1 become red, green and blue.
            palette[i] = PackARGB(entry[0], entry[2], entry[1], 255);
        }
        break;
    }
    return palette;
}

}  // namespace

ReadResult ReadKps(const std::string& fileName, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kWidthAt = 8, kHeightAt = 10, kData = 32;
    constexpr std::int64_t kCutShortAllowance = 8;
    const Bytes bytes = file.Bytes();
    if (bytes.size() < 8 || !std::equal(bytes.begin(), bytes.begin() + 8, "DFIMAG00"))
        return kReadCannotOpen;
    const int width = WordAt(bytes, kWidthAt), height = WordAt(bytes, kHeightAt);
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kCutShortAllowance))
        return kReadCannotOpen;
    const Palette256 palette = PictureColours(fileName);
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        // Row y starts at 32 + y x width, e.g. row 2 of a 640-wide picture at 1312; WholePixels
        // caps the count at the bytes left, and zero ends the loop.
        const std::int64_t at = std::int64_t(kData) + std::int64_t(y) * width;
        const int count = WholePixels(std::int64_t(bytes.size()) - at, 8, width);
        if (count == 0) break;
        ConvertIndexRow(bytes.data() + at, palette, image.ScanLine(y), count);
    }
    return kReadOk;
}
