/*
 * Reads 256 x 212 MSX screens of one byte a pixel from binary saves. SCREEN 8 maps each byte
 * through a table of direct colours. SCREEN 12 decodes YJK groups of four bytes, and SCREEN 10
 * decodes YJK with palette colours taken from the save. Only SCREEN 8 demands the whole bitmap;
 * the YJK screens read a cut-short file with zeros in place of the missing bytes.
 */
#include "readers/msx/colour_screens.h"

#include <array>
#include <vector>

#include "readers/msx/video_memory.h"
#include "readers/msx/yjk.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 212;
// 256 x 212 = 54272 bytes, one a pixel.
constexpr std::size_t kBitmapBytes = std::size_t(kWidth) * kHeight;
// Four pixels share one YJK group, so a line holds 64 groups.
constexpr int kYjkGroupsPerLine = kWidth / 4;

// Every SCREEN 8 byte's colour, worked out once.
std::array<TPixel, 256> Screen8Colours() {
    // Bits 2-4 give red and bits 5-7 green, each times 36; the two blue bits go through these
    // levels onto the same 0..7 scale, so FF gives 252, 252, 252.
    constexpr int kBlueLevels[4] = {0, 2, 4, 7};
    std::array<TPixel, 256> colours{};
    for (int value = 0; value < 256; ++value)
        colours[value] =
            PackARGB(std::uint8_t(((value >> 2) & 7) * 36), std::uint8_t((value >> 5) * 36),
                     std::uint8_t(kBlueLevels[value & 3] * 36), 255);
    return colours;
}

// The bitmap from 7; a file cut short reads zeros for what it lacks.
std::span<const std::uint8_t> Bitmap(std::span<const std::uint8_t> bytes,
                                     std::vector<std::uint8_t>& spare) {
    // The span may refer to spare, so callers keep spare alive for as long as they draw from the
    // bitmap.
    return MsxBlock(bytes, kMsxSaveHeaderBytes, kBitmapBytes, spare);
}

}  // namespace

ReadResult ReadMsxScreen8(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    // SCREEN 8 indexes the file's bytes directly, so it needs the whole bitmap present before
    // drawing.
    if (bytes.size() < kMsxSaveHeaderBytes + kBitmapBytes || !HasMsxSaveMark(bytes))
        return kReadCannotOpen;
    // The table is built on the first call and kept for later ones.
    static const std::array<TPixel, 256> colours = Screen8Colours();
    image.SetSize(kWidth, kHeight);
    const std::uint8_t* source = bytes.data() + kMsxSaveHeaderBytes;
    TPixel* pixels = image.Bits();
    // The whole raster is written in one pass, as the raster's rows lie one after another.
    for (std::size_t i = 0; i < kBitmapBytes; ++i) pixels[i] = colours[source[i]];
    return kReadOk;
}

ReadResult ReadMsxScreen12(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!HasMsxSaveMark(bytes)) return kReadCannotOpen;
    std::vector<std::uint8_t> spare;
    const std::span<const std::uint8_t> bitmap = Bitmap(bytes, spare);
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        DecodeYjkRow(bitmap.data() + std::size_t(y) * kWidth, image.ScanLine(y), kYjkGroupsPerLine);
    return kReadOk;
}

ReadResult ReadMsxScreen10(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!HasMsxSaveMark(bytes)) return kReadCannotOpen;
    // Reads the palette saved at the high offset, or the default when the file has none there.
    const MsxPalette palette = ScreenPaletteOrDefault(bytes, kMsxHighPaletteOffset);
    std::vector<std::uint8_t> spare;
    const std::span<const std::uint8_t> bitmap = Bitmap(bytes, spare);
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        DecodeYjkPaletteRow(bitmap.data() + std::size_t(y) * kWidth, palette, image.ScanLine(y),
                            kYjkGroupsPerLine);
    return kReadOk;
}
