/*
 * Reads rectangles cut from SCREEN 5 and 6. The header gives width and height, and the size is
 * checked against the file. DrawMsxLines then draws the lines through the first 32 bytes of a
 * same-named palette file when one is found, else through a fixed palette.
 */
#include "readers/msx/screen_blocks.h"

#include "readers/common/byte_fields.h"
#include "readers/common/companion.h"
#include "readers/common/raster_limits.h"
#include "readers/common/companion.h"
#include "readers/msx/packed_lines.h"

namespace {

constexpr std::size_t kBlockHeaderBytes = 4;

// Two-bit pixels, each line shown on two rows: one byte covers eight pixels of the raster.
constexpr std::int64_t kScreen6PixelsPerByte = 8;

// Without a palette file the first colour is white and the other three black.
constexpr MsxPalette Screen6BlockPalette() {
    MsxPalette palette;
    palette.fill(kOpaqueBlack);
    palette[0] = kOpaqueWhite;
    return palette;
}

MsxPalette CompanionPalette(const std::string& fileName, std::string_view extension,
                            const MsxPalette& otherwise) {
    const auto companion = ReadCompanionStart(fileName, extension, kMsxPaletteBytes);
    return companion ? ReadMsxPalette(*companion, 0) : otherwise;
}

}  // namespace

ReadResult ReadMsxScreen5Block(const std::string& fileName, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    const int width = WordAt(bytes, 0);
    const int height = WordAt(bytes, 2);
    // A width of 6 and a height of 3 require exactly 3 x 3 + 4 = 13 bytes.
    const std::int64_t expectedSize = std::int64_t(width / 2) * height + kBlockHeaderBytes;
    if (width == 0 || height == 0 || file.Size() != expectedSize) return kReadCannotOpen;
    if (!RasterFits(width, height)) return kReadCannotOpen;
    image.SetSize(width, height);
    DrawMsxLines(bytes, {kBlockHeaderBytes, std::size_t(width / 2), width, height, 4},
                 CompanionPalette(fileName, "pl5", kMsxDefaultPalette), {}, image);
    return kReadOk;
}

ReadResult ReadMsxScreen6Block(const std::string& fileName, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    // A file of the header alone, or less, is refused.
    if (file.Size() <= std::int64_t(kBlockHeaderBytes)) return kReadCannotOpen;
    const int width = WordAt(bytes, 0);
    const int height = WordAt(bytes, 2);
    // The raster is judged at its shown height, which is twice the stored one, with eight raster
    // pixels to a byte.
    if (!RasterDescribable(width, std::int64_t(height) * 2, file.Size(), kScreen6PixelsPerByte))
        return kReadCannotOpen;
    image.SetSize(width, height * 2);
    DrawMsxLines(bytes, {kBlockHeaderBytes, std::size_t(width / 4), width, height, 2},
                 CompanionPalette(fileName, "PL6", Screen6BlockPalette()),
                 {.firstRow = 0, .rowStep = 2, .copies = 2}, image);
    return kReadOk;
}
