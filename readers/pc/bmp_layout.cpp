#include "readers/pc/bmp_layout.h"

#include <algorithm>
#include <limits>

#include "readers/common/byte_fields.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;

// The information header's size tells the three families apart: 12 bytes for OS/2 1.x (16-bit
// dimensions, three-byte colour entries), 16 to 64 bytes for OS/2 2.x (whose compression
// codes 3 and 4 mean Huffman and RLE24), and 40, 52, 56, 108 or 124 bytes for the Windows
// headers. Windows headers longer than the last known one are read as far as we know them.
enum class HeaderFamily { Os2Version1, Os2Version2, Windows, Unknown };

HeaderFamily FamilyOf(std::uint32_t infoSize) {
    if (infoSize == 12) return HeaderFamily::Os2Version1;
    if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize > 64)
        return HeaderFamily::Windows;
    if (infoSize >= 16) return HeaderFamily::Os2Version2;
    return HeaderFamily::Unknown;
}

// Compression codes of the information header.
constexpr std::uint32_t kPlain = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3,
                        kAlphaBitFields = 6;

bool PlainDepth(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

// Chooses the pixel storage from the compression code and the depth.
ReadResult ChooseStorage(HeaderFamily family, std::uint32_t compression, int bitsPerPixel,
                         BmpPixelStorage& storage) {
    const bool bitFieldDepth = bitsPerPixel == 16 || bitsPerPixel == 32;
    switch (compression) {
        case kPlain:
            if (bitsPerPixel == 64) return kReadUnsupportedSubformat;
            storage = BmpPixelStorage::Plain;
            return PlainDepth(bitsPerPixel) ? kReadOk : kReadCannotOpen;
        case kRunLength8:
            storage = BmpPixelStorage::RunLength8;
            return bitsPerPixel == 8 ? kReadOk : kReadCannotOpen;
        case kRunLength4:
            storage = BmpPixelStorage::RunLength4;
            return bitsPerPixel == 4 ? kReadOk : kReadCannotOpen;
        case kBitFields:
        case kAlphaBitFields:
            // OS/2 2.x uses code 3 for its one-bit Huffman coding.
            if (family == HeaderFamily::Os2Version2) return kReadUnsupportedSubformat;
            storage = BmpPixelStorage::BitFields;
            return bitFieldDepth ? kReadOk : kReadUnsupportedSubformat;
        default:
            // Embedded JPEG or PNG, OS/2 RLE24, the CMYK codes, or something unknown.
            return kReadUnsupportedSubformat;
    }
}

// Masks of the channels: from the file for bit fields, else the fixed layouts 5-5-5 and 8-8-8.
// The masks sit at the same offset whether they belong to a header of 52 bytes or more or
// follow a 40-byte one.
void ReadMasks(std::span<const std::uint8_t> bytes, BmpLayout& layout) {
    if (layout.storage == BmpPixelStorage::BitFields) {
        const std::size_t at = kFileHeaderSize + 40;
        layout.masks = {DWordAt(bytes, at), DWordAt(bytes, at + 4), DWordAt(bytes, at + 8)};
        if (layout.masks != std::array<std::uint32_t, 3>{}) return;
    }
    if (layout.bitsPerPixel == 16)
        layout.masks = {0x7C00, 0x03E0, 0x001F};
    else
        layout.masks = {0xFF0000, 0x00FF00, 0x0000FF};
}

// Entries in the colour table: none above 8 bits per pixel; OS/2 1.x always has one per
// possible index; the Windows headers say how many are used, 0 meaning all.
std::uint32_t PaletteEntries(HeaderFamily family, int bitsPerPixel, std::uint32_t coloursUsed) {
    if (bitsPerPixel > 8) return 0;
    const std::uint32_t possible = 1u << bitsPerPixel;
    if (family == HeaderFamily::Os2Version1 || coloursUsed == 0) return possible;
    return std::min(coloursUsed, possible);
}

// The colour table; every colour is opaque.
void ReadPalette(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t entrySize,
                 std::uint32_t count, BmpLayout& layout) {
    layout.palette.fill(kOpaqueBlack);
    for (std::uint32_t i = 0; i < count; ++i, at += entrySize)
        layout.palette[i] =
            PackARGB(ByteAt(bytes, at + 2), ByteAt(bytes, at + 1), ByteAt(bytes, at), 255);
}

}  // namespace

ReadResult ParseBmpLayout(std::span<const std::uint8_t> bytes, BmpLayout& layout) {
    layout = BmpLayout();
    const std::uint32_t infoSize = DWordAt(bytes, kFileHeaderSize);
    const HeaderFamily family = FamilyOf(infoSize);
    if (family == HeaderFamily::Unknown || kFileHeaderSize + infoSize > bytes.size())
        return kReadCannotOpen;

    // Header fields that a short OS/2 2.x header leaves out read as 0.
    const auto field = [&](std::size_t offset, int width) -> std::uint32_t {
        if (offset + std::size_t(width) > infoSize) return 0;
        return width == 2 ? WordAt(bytes, kFileHeaderSize + offset)
                          : DWordAt(bytes, kFileHeaderSize + offset);
    };
    std::int64_t width = 0, height = 0;
    std::uint32_t compression = kPlain, coloursUsed = 0;
    std::size_t entrySize = 4;
    if (family == HeaderFamily::Os2Version1) {
        width = field(4, 2);
        height = field(6, 2);
        layout.bitsPerPixel = int(field(10, 2));
        entrySize = 3;
    } else {
        width = std::int32_t(field(4, 4));
        height = std::int32_t(field(8, 4));
        layout.bitsPerPixel = int(field(14, 2));
        compression = field(16, 4);
        coloursUsed = field(32, 4);
    }
    const ReadResult storage =
        ChooseStorage(family, compression, layout.bitsPerPixel, layout.storage);
    if (storage != kReadOk) return storage;

    // A negative height marks rows stored top row first.
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height == 0 || height > std::numeric_limits<int>::max())
        return kReadCannotOpen;
    layout.width = int(width);
    layout.height = int(height);

    ReadMasks(bytes, layout);
    std::size_t paletteAt = kFileHeaderSize + infoSize;
    if (layout.storage == BmpPixelStorage::BitFields && infoSize == 40)
        paletteAt += compression == kAlphaBitFields ? 16 : 12;
    const std::uint32_t entries = PaletteEntries(family, layout.bitsPerPixel, coloursUsed);
    ReadPalette(bytes, paletteAt, entrySize, entries, layout);

    // The data offset of the file header; writers that leave it 0 put the rows right after
    // the colour table.
    const std::size_t paletteEnd = paletteAt + entrySize * entries;
    const std::size_t dataOffset = DWordAt(bytes, 10);
    layout.dataOffset = dataOffset >= kFileHeaderSize + infoSize ? dataOffset : paletteEnd;
    return kReadOk;
}
