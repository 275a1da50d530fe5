#include "readers/workstation/dr_halo.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "readers/common/byte_fields.h"
#include "readers/common/companion.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// The palette file: "AH", version, size, file type (0A), subtype, board and mode words, the
// largest index at 12, the largest red, green and blue levels at 14, 16 and 18, then from 40
// entries of three 16-bit levels. The file is read in blocks of 512 bytes and an entry never
// crosses into the next block.
constexpr std::size_t kLargestIndexAt = 12, kLargestLevelAt = 14, kEntriesAt = 40;
constexpr std::size_t kBlockSize = 512, kEntrySize = 6;
constexpr std::size_t kFileTypeAt = 6;
constexpr std::uint8_t kPaletteFileType = 0x0A;
// Room for 256 entries and the block ends they skip.
constexpr std::size_t kLongestPalette = 2048;

bool HasPaletteSignature(Bytes bytes) {
    return ByteAt(bytes, 0) == 'A' && ByteAt(bytes, 1) == 'H';
}

// A level of 0 to `largest` scaled to 0..255, the fraction dropped as ImageMagick drops it;
// palettes that leave the largest level at 0 hold bytes.
std::uint8_t PaletteLevel(std::uint16_t value, std::uint16_t largest) {
    if (largest == 0) return std::uint8_t(value);
    return std::uint8_t(std::min(value, largest) * 255u / largest);
}

// The colours a palette file gives, and how many it gives.
int LoadPalette(Bytes bytes, Palette256& palette) {
    const int entries = std::min(int(WordAt(bytes, kLargestIndexAt)) + 1, 256);
    std::uint16_t largest[3];
    for (int c = 0; c < 3; ++c) largest[c] = WordAt(bytes, kLargestLevelAt + 2 * std::size_t(c));
    std::size_t at = kEntriesAt;
    for (int i = 0; i < entries; ++i, at += kEntrySize) {
        if (kBlockSize - at % kBlockSize < kEntrySize) at += kBlockSize - at % kBlockSize;
        if (at + kEntrySize > bytes.size()) return i;
        std::uint8_t level[3];
        for (int c = 0; c < 3; ++c)
            level[c] = PaletteLevel(WordAt(bytes, at + 2 * std::size_t(c)), largest[c]);
        palette[i] = PackARGB(level[0], level[1], level[2], 255);
    }
    return entries;
}

// The colours of the picture's ".pal" companion, when there is one.
std::optional<Palette256> CompanionColours(const std::string& fileName) {
    const auto companion = ReadCompanionStart(fileName, "pal", kLongestPalette);
    if (!companion || !HasPaletteSignature(*companion)) return std::nullopt;
    Palette256 palette{};
    LoadPalette(*companion, palette);
    return palette;
}

// Without a palette file, each index shows as the grey of its own value; pictures of indices 0
// and 1 only are black and white.
Palette256 GreyColours(std::span<const std::uint8_t> indices) {
    Palette256 palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = PackARGB(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 255);
    if (std::all_of(indices.begin(), indices.end(), [](std::uint8_t i) { return i <= 1; }))
        palette[1] = kOpaqueWhite;
    return palette;
}

// One packed row: a control byte with its top bit set repeats the next byte (control - 128)
// times; any other control byte is followed by that many indices.
// Returns how many indices the row gave.
std::size_t UnpackRow(Bytes packed, std::span<std::uint8_t> row) {
    std::size_t in = 0, written = 0;
    while (in < packed.size() && written < row.size()) {
        const std::uint8_t control = packed[in++];
        if (control & 0x80) {
            if (in >= packed.size()) break;
            const std::uint8_t value = packed[in++];
            const std::size_t count = std::min<std::size_t>(control - 128u, row.size() - written);
            std::fill_n(row.begin() + std::ptrdiff_t(written), count, value);
            written += count;
        } else {
            const std::size_t count =
                std::min({std::size_t(control), packed.size() - in, row.size() - written});
            std::copy_n(packed.begin() + std::ptrdiff_t(in), count,
                        row.begin() + std::ptrdiff_t(written));
            in += control;
            written += count;
        }
    }
    return written;
}

}  // namespace

ReadResult ReadDrHalo(const std::string& fileName, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kHeader = 6;
    const Bytes bytes = file.Bytes();
    const int width = WordAt(bytes, 0), height = WordAt(bytes, 2);
    if (bytes.size() < kHeader || WordAt(bytes, 4) != 0) return kReadCannotOpen;
    if (width > kMaxHeaderDimension || height > kMaxHeaderDimension) return kReadTooBig;
    // A run of 127 pixels takes two bytes.
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 64)) return kReadCannotOpen;

    // The rows are unpacked first: without a palette file the colours depend on the indices.
    std::vector<std::uint8_t> indices(std::size_t(width) * std::size_t(height), 0);
    std::vector<int> written(std::size_t(height), 0);
    std::size_t at = kHeader;
    for (int y = 0; y < height && at < bytes.size(); ++y) {
        const std::size_t count = WordAt(bytes, at);
        at += 2;
        const Bytes rest = BytesFrom(bytes, at);
        const std::span<std::uint8_t> row(indices.data() + std::size_t(y) * std::size_t(width),
                                          std::size_t(width));
        written[std::size_t(y)] = int(UnpackRow(rest.first(std::min(count, rest.size())), row));
        at += count;
    }
    const std::optional<Palette256> companion = CompanionColours(fileName);
    const Palette256 palette = companion ? *companion : GreyColours(indices);
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        ConvertIndexRow(indices.data() + std::size_t(y) * std::size_t(width), palette,
                        image.ScanLine(y), written[std::size_t(y)]);
    return kReadOk;
}

ReadResult ReadDrHaloPalette(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr int kSquare = 20, kColumns = 16, kSide = kSquare * kColumns + 1;
    const Bytes bytes = file.Bytes();
    if (!HasPaletteSignature(bytes) || ByteAt(bytes, kFileTypeAt) != kPaletteFileType)
        return kReadCannotOpen;
    Palette256 palette{};
    LoadPalette(bytes, palette);
    image.SetSize(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        TPixel* row = image.ScanLine(y);
        if (y % kSquare == 0) {
            std::fill_n(row, kSide, kOpaqueBlack);
            continue;
        }
        for (int x = 0; x < kSide; ++x)
            row[x] = x % kSquare == 0 ? kOpaqueBlack
                                      : palette[std::min(y / kSquare, kColumns - 1) * kColumns +
                                                std::min(x / kSquare, kColumns - 1)];
    }
    return kReadOk;
}
