#include "readers/pc/targa.h"

#include <algorithm>
#include <string_view>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"
#include "readers/common/run_length.h"
#include "readers/common/scratch_bytes.h"

namespace {

// The 18-byte header: 0 length of the image ID, 1 colour-map type, 2 image type, 3-4 first
// map entry (not used), 5-6 map length, 7 bits per map entry, 8-11 origin (not used), 12-13
// width, 14-15 height, 16 bits per pixel, 17 descriptor. The image ID follows, then the
// colour map, then the pixels.
constexpr std::size_t kHeaderSize = 18;
// Files of version 2 end with a footer: the offset of the extension area, the offset of the
// developer directory, this signature, a dot and a zero byte.
constexpr std::size_t kFooterSize = 26;
constexpr std::string_view kFooterSignature = "TRUEVISION-XFILE";
// Descriptor bit 5: the first row stored is the top row. The right-to-left bit is not used.
constexpr std::uint8_t kTopOrigin = 0x20;
// An OZT file is a Targa file after four bytes of its own.
constexpr std::size_t kOztPrefix = 4;

// The most pixels a byte of a Targa file of this depth can stand for: a run packet repeats one
// element (a pixel, or 8 pixels at depth 1) up to 128 times in 1 + element-size bytes. Plain
// pictures are held to the same bound, so that a file cut short still decodes.
std::int64_t DensestPixelsPerByte(int depth) {
    const std::int64_t elementSize = (depth + 7) / 8;
    const std::int64_t pixelsPerRun = 128 * (depth == 1 ? 8 : 1);
    return (pixelsPerRun + elementSize) / (1 + elementSize);
}

enum ImageType : std::uint8_t {
    kNoImage = 0,
    kColourMapped = 1,
    kTrueColour = 2,
    kGrey = 3,
    kColourMappedPacked = 9,
    kTrueColourPacked = 10,
    kGreyPacked = 11,
};

struct TargaHeader {
    std::uint8_t idLength, mapType, imageType;
    std::uint16_t mapLength;
    std::uint8_t mapEntryBits;
    std::uint16_t width, height;
    std::uint8_t depth, descriptor;
};

TargaHeader ReadHeader(std::span<const std::uint8_t> bytes) {
    return {ByteAt(bytes, 0),  ByteAt(bytes, 1),  ByteAt(bytes, 2),
            WordAt(bytes, 5),  ByteAt(bytes, 7),  WordAt(bytes, 12),
            WordAt(bytes, 14), ByteAt(bytes, 16), ByteAt(bytes, 17)};
}

bool KnownType(std::uint8_t type) {
    return type <= kGrey || (type >= kColourMappedPacked && type <= kGreyPacked);
}

// Where the pixel data ends: at the extension area when a footer names one, else at the
// footer itself, else at the end of the file.
std::size_t PixelDataEnd(std::span<const std::uint8_t> bytes, std::size_t dataStart) {
    if (bytes.size() < dataStart + kFooterSize) return bytes.size();
    const std::size_t footer = bytes.size() - kFooterSize;
    const std::string_view signature(reinterpret_cast<const char*>(bytes.data()) + footer + 8,
                                     kFooterSignature.size());
    if (signature != kFooterSignature) return bytes.size();
    const std::size_t extension = DWordAt(bytes, footer);
    return extension > dataStart && extension < footer ? extension : footer;
}

// A 15- or 16-bit colour: blue in bits 0-4, green 5-9, red 10-14, each widened by a shift of
// three; bit 15 gives alpha 255 when set and 0 when clear.
TPixel Colour16(std::uint16_t word, bool alphaFromTopBit) {
    const std::uint8_t alpha = alphaFromTopBit ? (word & 0x8000 ? 255 : 0) : 255;
    return PackARGB(std::uint8_t(((word >> 10) & 31) << 3), std::uint8_t(((word >> 5) & 31) << 3),
                    std::uint8_t((word & 31) << 3), alpha);
}

// Reads the colour map of a colour-mapped picture at `at` and returns where it ends. Entries
// of 32 bits are blue, green, red, alpha; of 15 and 16 bits, a word as pixels of that depth
// but opaque; of any other size, blue, green, red. Indices past the map stay transparent black.
std::size_t ReadColourMap(std::span<const std::uint8_t> bytes, std::size_t at,
                          const TargaHeader& header, Palette256& palette) {
    const int bits = header.mapEntryBits;
    const std::size_t entrySize = bits == 32 ? 4 : (bits == 15 || bits == 16) ? 2 : 3;
    for (std::size_t i = 0; i < header.mapLength; ++i, at += entrySize) {
        if (i >= palette.size()) continue;
        if (entrySize == 2)
            palette[i] = Colour16(WordAt(bytes, at), false);
        else
            palette[i] = PackARGB(ByteAt(bytes, at + 2), ByteAt(bytes, at + 1), ByteAt(bytes, at),
                                  entrySize == 4 ? ByteAt(bytes, at + 3) : 255);
    }
    return at;
}

bool Decoded(int depth) {
    return depth == 1 || depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

void ConvertRow(const std::uint8_t* source, int depth, const Palette256& palette, TPixel* row,
                int count) {
    switch (depth) {
        case 1:
            ConvertPackedIndexRow(source, 1, palette, row, count);
            break;
        case 8:
            ConvertIndexRow(source, palette, row, count);
            break;
        case 15:
        case 16:
            for (int x = 0; x < count; ++x)
                row[x] = Colour16(std::uint16_t(source[2 * x] | source[2 * x + 1] << 8), true);
            break;
        case 24:
            ConvertBgrRow(source, row, count);
            break;
        case 32:
            ConvertBgrxRow(source, row, count, true);
            break;
    }
}

ReadResult DecodeTarga(std::span<const std::uint8_t> bytes, TQBitmap& image) {
    if (bytes.size() < kHeaderSize) return kReadCannotOpen;
    const TargaHeader header = ReadHeader(bytes);
    if (!KnownType(header.imageType)) return kReadCannotOpen;
    if (!RasterDescribable(header.width, header.height, std::int64_t(bytes.size()),
                           DensestPixelsPerByte(header.depth)))
        return kReadCannotOpen;

    std::size_t at = kHeaderSize + header.idLength;
    const std::size_t dataEnd = PixelDataEnd(bytes, at);
    Palette256 palette{};
    const std::uint8_t type = header.imageType;
    if (type == kColourMapped || type == kColourMappedPacked) {
        at = ReadColourMap(bytes, at, header, palette);
    } else {
        // True-colour and grey pictures may still carry a map; it is skipped, not used.
        if (header.mapType == 1)
            at += std::size_t(header.mapLength) * ((header.mapEntryBits + 7) / 8);
        if (type == kGrey || type == kGreyPacked) {
            for (int i = 0; i < 256; ++i) palette[i] = PackARGB(i, i, i, 255);
            if (header.depth == 1) palette[1] = kOpaqueWhite;
        }
    }
    image.SetSize(header.width, header.height);
    if (!Decoded(header.depth) || type == kNoImage) return kReadOk;

    const std::span<const std::uint8_t> data =
        at < dataEnd ? bytes.subspan(at, dataEnd - at) : std::span<const std::uint8_t>();
    const std::size_t elementSize = (header.depth + 7) / 8;
    const std::size_t rowBytes =
        header.depth == 1 ? (header.width + 7) / 8 : header.width * elementSize;
    const bool packed = type >= kColourMappedPacked;
    ScratchBytes unpacked(packed ? rowBytes * header.height : 0);
    const std::span<const std::uint8_t> rows =
        packed ? unpacked.Bytes().first(UnpackTga(data, unpacked.Bytes(), elementSize)) : data;
    const int bitsPerPixel = header.depth == 15 ? 16 : header.depth;
    for (int j = 0; j < header.height; ++j) {
        const std::size_t offset = j * rowBytes;
        if (offset >= rows.size()) break;
        const int y = header.descriptor & kTopOrigin ? j : header.height - 1 - j;
        ConvertRow(rows.data() + offset, header.depth, palette, image.ScanLine(y),
                   WholePixels(std::int64_t(rows.size() - offset), bitsPerPixel, header.width));
    }
    return kReadOk;
}

}  // namespace

ReadResult ReadTga(const std::string&, TQFile& file, TQBitmap& image) {
    const std::size_t start = std::size_t(std::min(file.Position(), file.Size()));
    return DecodeTarga(BytesFrom({file.Data(), std::size_t(file.Size())}, start), image);
}

ReadResult ReadOzt(const std::string& fileName, TQFile& file, TQBitmap& image) {
    file.Seek(kOztPrefix);
    return ReadTga(fileName, file, image);
}
