/*
 * Decodes any picture that a FixedLayout row describes. ReadFixedLayout checks the signatures,
 * then takes the width and height either from header numbers or from the file-size table, and
 * applies the subformat and channel-count tests. It then bounds the raster against the file size,
 * places the pixel data (after a counted palette, or measured back from the end) and decodes one
 * stored row at a time. HeaderValue reads each header number using the file's own endianness flag,
 * LoadPalette builds the colour table, and PixelBytes sizes a row. DecodeRow turns each row into
 * pixels through a RowSource whose count holds only the whole pixels the file still contains.
 */
#include "readers/workstation/fixed_layouts.h"

#include <algorithm>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Headers without a size test may belong to files cut short down to an eighth of their
// pixels and still decode what they hold.
constexpr std::int64_t kCutShortAllowance = 8;

// kWord and kDWord follow the file's endianness flag, while the BE kinds are big-endian whatever
// the flag says. kNone reads nothing and gives 0.
std::uint32_t HeaderValue(Bytes bytes, HeaderNumber number, bool bigEndian) {
    switch (number.kind) {
        case NumberKind::kWord:
            return bigEndian ? WordBEAt(bytes, number.at) : WordAt(bytes, number.at);
        case NumberKind::kWordBE:
            return WordBEAt(bytes, number.at);
        case NumberKind::kDWord:
            return bigEndian ? DWordBEAt(bytes, number.at) : DWordAt(bytes, number.at);
        case NumberKind::kDWordBE:
            return DWordBEAt(bytes, number.at);
        case NumberKind::kNone:
            break;
    }
    return 0;
}

// An empty signature matches any file, so rows without one pass. Otherwise the file must be long
// enough for the whole text at `at`, and each char is compared as an unsigned byte, so texts such
// as "\xAB\x01" compare by value.
bool HasSignature(Bytes bytes, LayoutSignature signature) {
    if (signature.bytes.empty()) return true;
    if (bytes.size() < signature.at + signature.bytes.size()) return false;
    return std::equal(signature.bytes.begin(), signature.bytes.end(), bytes.begin() + signature.at,
                      [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

// Entries from `entries` up stay zero. Planar palettes put entry i's red at paletteAt + i, green
// 256 bytes later and blue 512 later; for DAP at 76800, entry 5 reads 76805, 77061 and 77317.
Palette256 LoadPalette(const FixedLayout& layout, Bytes bytes, int entries) {
    Palette256 palette{};
    for (int i = 0; i < entries; ++i) {
        if (layout.palette == PaletteKind::kPlanar256) {
            const std::size_t at = layout.paletteAt + std::size_t(i);
            palette[i] =
                PackARGB(ByteAt(bytes, at), ByteAt(bytes, at + 256), ByteAt(bytes, at + 512), 255);
        } else {
            const std::size_t at = layout.paletteAt + 3 * std::size_t(i);
            palette[i] =
                PackARGB(ByteAt(bytes, at), ByteAt(bytes, at + 1), ByteAt(bytes, at + 2), 255);
        }
    }
    return palette;
}

// The bytes one pixel takes in a row (planar codings: in each plane row).
int PixelBytes(PixelCoding coding, int channels) {
    switch (coding) {
        case PixelCoding::kRgb:
        case PixelCoding::kRgbSixBit:
        case PixelCoding::kRgbRowPlanes:
            return 3;
        case PixelCoding::kRgbSpare:
        case PixelCoding::kBgrSpare:
        case PixelCoding::kAlphaRgb:
            return 4;
        case PixelCoding::kRgbAlphaByCount:
            return channels;
        case PixelCoding::kRgb555Alpha:
            return 2;
        default:
            return 1;
    }
}

// Where the pixels of one stored row lie and how many of them the file holds.
struct RowSource {
    const std::uint8_t* bytes;
    std::size_t planeStep;  // from a red byte to its green byte (planar codings)
    int channels;           // kRgbAlphaByCount
    // Pixels to decode from this row, never more than the width.
    int count;
};

// Writes only the first `count` pixels of the row and leaves the rest as they were.
void DecodeRow(PixelCoding coding, const RowSource& source, const Palette256& palette,
               TPixel* row) {
    const std::uint8_t* p = source.bytes;
    const int count = source.count;
    switch (coding) {
        case PixelCoding::kIndex:
            ConvertIndexRow(p, palette, row, count);
            break;
        case PixelCoding::kGrey:
            for (int x = 0; x < count; ++x) row[x] = PackARGB(p[x], p[x], p[x], 255);
            break;
        case PixelCoding::kInvertedGrey:
            for (int x = 0; x < count; ++x) {
                const std::uint8_t grey = std::uint8_t(255 - p[x]);
                row[x] = PackARGB(grey, grey, grey, 255);
            }
            break;
        case PixelCoding::kWhiteWhenFull:
            for (int x = 0; x < count; ++x) row[x] = p[x] == 255 ? kOpaqueWhite : kOpaqueBlack;
            break;
        case PixelCoding::kRgb:
            for (int x = 0; x < count; ++x, p += 3) row[x] = PackARGB(p[0], p[1], p[2], 255);
            break;
        // The six-bit levels are shifted up two bits, so the top level 63 becomes 252, not 255.
        case PixelCoding::kRgbSixBit:
            for (int x = 0; x < count; ++x, p += 3)
                row[x] = PackARGB(std::uint8_t(p[0] << 2), std::uint8_t(p[1] << 2),
                                  std::uint8_t(p[2] << 2), 255);
            break;
        case PixelCoding::kRgbSpare:
            for (int x = 0; x < count; ++x, p += 4) row[x] = PackARGB(p[0], p[1], p[2], 255);
            break;
        case PixelCoding::kBgrSpare:
            ConvertBgrxRow(p, row, count, false);
            break;
        case PixelCoding::kAlphaRgb:
            for (int x = 0; x < count; ++x, p += 4) row[x] = PackARGB(p[1], p[2], p[3], p[0]);
            break;
        case PixelCoding::kRgbAlphaByCount:
            // ReadFixedLayout has already limited channels to 3 or 4.
            if (source.channels == 4) {
                for (int x = 0; x < count; ++x, p += 4) row[x] = PackARGB(p[0], p[1], p[2], p[3]);
            } else {
                for (int x = 0; x < count; ++x, p += 3) row[x] = PackARGB(p[0], p[1], p[2], 255);
            }
            break;
        case PixelCoding::kRgbPlanes:
        // Green lies planeStep after red in both codings: one whole plane for kRgbPlanes, the
        // width for kRgbRowPlanes.
        case PixelCoding::kRgbRowPlanes: {
            const std::uint8_t* green = p + source.planeStep;
            const std::uint8_t* blue = green + source.planeStep;
            for (int x = 0; x < count; ++x) row[x] = PackARGB(p[x], green[x], blue[x], 255);
            break;
        }
        case PixelCoding::kBits: {
            // Whole bytes eight pixels at a time, then the bits of a last partial byte.
            int x = 0;
            for (; x + 8 <= count; x += 8) {
                const unsigned byte = p[x >> 3];
                for (int bit = 0; bit < 8; ++bit)
                    row[x + bit] = byte << bit & 0x80 ? kOpaqueWhite : kOpaqueBlack;
            }
            for (; x < count; ++x)
                row[x] = (p[x >> 3] << (x & 7)) & 0x80 ? kOpaqueWhite : kOpaqueBlack;
            break;
        }
        // Worked example: word 0x801F gives red 31 << 3 = 248, green 0, blue 0, and alpha 255 from
        // bit 15.
        case PixelCoding::kRgb555Alpha:
            for (int x = 0; x < count; ++x, p += 2) {
                const unsigned word = unsigned(p[0] | p[1] << 8);
                row[x] =
                    PackARGB(std::uint8_t((word & 31) << 3), std::uint8_t((word >> 5 & 31) << 3),
                             std::uint8_t((word >> 10 & 31) << 3), word & 0x8000 ? 255 : 0);
            }
            break;
    }
}

}  // namespace

ReadResult ReadFixedLayout(const FixedLayout& layout, TQFile& file, TQBitmap& image) {
    const Bytes bytes = file.Bytes();
    const std::int64_t size = std::int64_t(bytes.size());
    // Both signatures must match; an empty one always passes.
    if (!HasSignature(bytes, layout.signature) || !HasSignature(bytes, layout.secondSignature))
        return kReadCannotOpen;

    // A flag offset of 0 means the row has no flag. For VIFF, byte 4 equal to 2 turns its dwords
    // big-endian.
    const bool bigEndian = layout.bigEndianFlagAt != 0 &&
                           ByteAt(bytes, layout.bigEndianFlagAt) == layout.bigEndianFlag;
    std::int64_t width = 0, height = 0;
    // The file size alone picks the raster: a 64000-byte RWL file is 320 x 200.
    if (layout.sizeRule == SizeRule::kSizedRaster) {
        const auto match = std::find_if(std::begin(layout.rasters), std::end(layout.rasters),
                                        [&](const SizedRaster& r) { return r.size == size; });
        if (match == std::end(layout.rasters)) return kReadCannotOpen;
        width = match->width;
        height = match->height;
    } else {
        width = HeaderValue(bytes, layout.width, bigEndian);
        height = HeaderValue(bytes, layout.height, bigEndian);
        // The copy is always read little-endian, height two bytes after width. For PTX the words
        // at 32 and 34 must equal those at 8 and 10.
        if (layout.repeatedSizeAt != 0) {
            const HeaderNumber repeatedWidth = {layout.repeatedSizeAt, layout.width.kind};
            const HeaderNumber repeatedHeight = {layout.repeatedSizeAt + 2, layout.height.kind};
            if (HeaderValue(bytes, repeatedWidth, false) != width ||
                HeaderValue(bytes, repeatedHeight, false) != height)
                return kReadCannotOpen;
        }
    }

    if (layout.subformat.kind != NumberKind::kNone &&
        HeaderValue(bytes, layout.subformat, bigEndian) != layout.subformatValue)
        return kReadUnsupportedSubformat;
    int channels = 0;
    if (layout.coding == PixelCoding::kRgbAlphaByCount) {
        // The count is clamped to 5 before the cast, so any count other than 3 or 4 ends as result
        // 3.
        channels = int(std::min<std::uint32_t>(HeaderValue(bytes, layout.channelCount, false), 5));
        if (channels != 3 && channels != 4) return kReadUnsupportedSubformat;
    }

    const bool bits = layout.coding == PixelCoding::kBits;
    // A bit file packs eight pixels a byte, and rows without a size test may be cut to an eighth.
    // MSP, which is both, passes 64.
    const std::int64_t densest =
        (bits ? 8 : 1) * (layout.sizeRule == SizeRule::kAny ? kCutShortAllowance : 1);
    if (!RasterDescribable(width, height, size, densest)) return kReadCannotOpen;

    int paletteEntries = 0;
    std::int64_t data = std::int64_t(layout.data);
    // The pixels start right after a counted palette: a count byte of 16 in a PZ1 file gives data
    // 9 + 48 = 57.
    if (layout.palette == PaletteKind::kRgbCounted) {
        paletteEntries = ByteAt(bytes, layout.paletteCountAt);
        data = std::int64_t(layout.paletteAt) + 3 * paletteEntries;
    } else if (layout.palette != PaletteKind::kNone) {
        paletteEntries = 256;
    }

    const std::int64_t pixelBytes = PixelBytes(layout.coding, channels);
    // Bit rows round up to whole bytes, so width 10 takes 2.
    const std::int64_t rowBytes = bits ? (width + 7) / 8 : width * pixelBytes;
    const std::int64_t stride = std::int64_t(layout.rowLead) + rowBytes;
    // The stride includes the row lead: QRT width 100 gives 2 + 300 = 302.
    const std::int64_t pixelData = stride * height;  // planar files: one plane of the three
    const std::int64_t allPixelData =
        layout.coding == PixelCoding::kRgbPlanes ? 3 * pixelData : pixelData;
    // For example, a 320 x 200 BOB file must be exactly 772 + 64000 = 64772 bytes.
    if (layout.sizeRule == SizeRule::kExact && size != data + allPixelData) return kReadCannotOpen;
    // The pixels end `trailer` bytes before the end of the file. For FMV, data = size - 3 * width
    // * height - 19, and a start before the 122-byte header is rejected.
    if (layout.dataFromEnd) {
        const std::int64_t fromEnd = size - allPixelData - std::int64_t(layout.trailer);
        if (fromEnd < data) return kReadCannotOpen;
        data = fromEnd;
    }

    const Palette256 palette = LoadPalette(layout, bytes, paletteEntries);
    const bool planar =
        layout.coding == PixelCoding::kRgbPlanes || layout.coding == PixelCoding::kRgbRowPlanes;
    const std::size_t planeStep =
        layout.coding == PixelCoding::kRgbPlanes ? std::size_t(pixelData) : std::size_t(width);
    // A planar pixel is there when its blue byte is, two plane steps after its red one.
    const std::int64_t lastPlane = planar ? 2 * std::int64_t(planeStep) : 0;
    // Planar rows count 8 bits a pixel because only the red byte is measured; lastPlane accounts
    // for its green and blue.
    const int bitsPerPixel = bits ? 1 : planar ? 8 : int(8 * pixelBytes);
    image.SetSize(int(width), int(height));
    for (int y = 0; y < height; ++y) {
        const std::int64_t at = data + y * stride + std::int64_t(layout.rowLead);
        // The two plane steps are subtracted so that a pixel is counted only when its blue byte is
        // inside the file.
        const std::int64_t available = size - at - lastPlane;
        const int count = WholePixels(available, bitsPerPixel, int(width));
        if (count == 0) break;
        const RowSource source = {bytes.data() + at, planeStep, channels, count};
        // Bottom-up files put stored row 0 on the last scan line.
        DecodeRow(layout.coding, source, palette,
                  image.ScanLine(layout.bottomUp ? int(height) - 1 - y : y));
    }
    return kReadOk;
}
