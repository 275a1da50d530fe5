/*
 * Each public reader picks its table row by keys at compile time and passes it to
 * ReadMsxBitmapScreen. That reader checks the binary-save mark, sizes the raster and draws every
 * stored line through the chosen palette, repeated on rowsPerLine rows. For rows with an interlace
 * partner it then overdraws the odd rows from the partner file. The palette comes from the file
 * itself, else a companion palette file, else the default, in that order.
 */
#include "readers/msx/bitmap_screens.h"

#include <optional>
#include <vector>

#include "readers/common/companion.h"
#include "readers/msx/packed_lines.h"

namespace {

// Reaching the throw makes the consteval call non-constant, so a key missing from the table fails
// the build.
consteval const MsxBitmapScreen& ScreenRow(std::string_view keys) {
    for (const MsxBitmapScreen& screen : kMsxBitmapScreens)
        if (screen.keys == keys) return screen;
    throw "no row of the table has these keys";  // stops the build
}

// SC6 gives 128 x 8 / 2 = 512 pixels a line and 424 / 2 = 212 stored lines; SC7 gives 256 x 8 / 4
// = 512 pixels.
MsxLineLayout Lines(const MsxBitmapScreen& screen) {
    return {kMsxSaveHeaderBytes, std::size_t(screen.bytesPerLine),
            screen.bytesPerLine * 8 / screen.bitsPerPixel, screen.height / screen.rowsPerLine,
            screen.bitsPerPixel};
}

MsxPalette PaletteOf(const MsxBitmapScreen& screen, const std::string& fileName,
                     std::span<const std::uint8_t> bytes) {
    // A row with an offset always takes its palette from the file; the companion is consulted only
    // for rows without one.
    if (screen.paletteOffset != kMsxNoPalette)
        return ScreenPaletteOrDefault(bytes, screen.paletteOffset);
    if (!screen.paletteCompanion.empty()) {
        // Only the palette's bytes are read from the companion; when it cannot be had, the default
        // palette is used.
        const auto companion =
            ReadCompanionStart(fileName, screen.paletteCompanion, kMsxPaletteBytes);
        if (companion) return ReadMsxPalette(*companion, 0);
    }
    return kMsxDefaultPalette;
}

// The second field of an interlaced picture: its partner file's lines, through its own palette,
// replace the odd rows. Only that file's bitmap and palette are read.
void DrawInterlacePartner(const MsxBitmapScreen& screen, const std::string& fileName,
                          TQBitmap& image) {
    // Reading stops at the end of the partner's palette, at the same offset the main file uses.
    const std::optional<std::vector<std::uint8_t>> partner = ReadCompanionStart(
        fileName, screen.interlacePartner, screen.paletteOffset + kMsxPaletteBytes);
    // Without a partner, the picture keeps the first field's lines on both rows.
    if (!partner) return;
    DrawMsxLines(*partner, Lines(screen), ScreenPaletteOrDefault(*partner, screen.paletteOffset),
                 {.firstRow = 1, .rowStep = 2, .copies = 1}, image);
}

}  // namespace

ReadResult ReadMsxBitmapScreen(const MsxBitmapScreen& screen, const std::string& fileName,
                               TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!IsMsxBinarySave(bytes)) return kReadCannotOpen;
    image.SetSize(screen.width, screen.height);
    // For SC6 and SC7, stored line n is drawn on rows 2n and 2n + 1; for SC5 and SR5, on row n
    // alone.
    DrawMsxLines(bytes, Lines(screen), PaletteOf(screen, fileName, bytes),
                 {.firstRow = 0, .rowStep = screen.rowsPerLine, .copies = screen.rowsPerLine},
                 image);
    // The partner must be drawn after the main field, so that its lines overwrite the odd copies.
    if (!screen.interlacePartner.empty()) DrawInterlacePartner(screen, fileName, image);
    return kReadOk;
}

ReadResult ReadMsxScreen5(const std::string& fileName, TQFile& file, TQBitmap& image) {
    return ReadMsxBitmapScreen(ScreenRow("SC5 GE5"), fileName, file, image);
}

ReadResult ReadMsxScreen5WithPaletteFile(const std::string& fileName, TQFile& file,
                                         TQBitmap& image) {
    return ReadMsxBitmapScreen(ScreenRow("SR5"), fileName, file, image);
}

ReadResult ReadMsxScreen6(const std::string& fileName, TQFile& file, TQBitmap& image) {
    return ReadMsxBitmapScreen(ScreenRow("SC6"), fileName, file, image);
}

ReadResult ReadMsxScreen7(const std::string& fileName, TQFile& file, TQBitmap& image) {
    return ReadMsxBitmapScreen(ScreenRow("SC7"), fileName, file, image);
}
