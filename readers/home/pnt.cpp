/*
 * Tells the three PNT layouts apart. The header layout is taken only when width times height plus
 * 20 equals the file size exactly. Otherwise files without the 13 "PNT" signature go to the
 * MacPaint decoder, and the rest are 16-colour pictures. Those are read as raw packed indices when
 * the file has exactly the unpacked size, else as run pairs. Both palettes are built once, when
 * the program starts.
 */
#include "readers/home/pnt.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/pixel_buffer.h"
#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/home/macpaint.h"

namespace {

// Sets the alpha byte to FF over a 24-bit colour.
constexpr TPixel Opaque(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// Index 0 is transparent; the header layout defines no colour past 29, so higher indices are
// transparent too rather than a colour the file never named.
const Palette256 kHeaderColours = [] {
    constexpr std::uint32_t kColours[29] = {
        0xFF0000, 0x00FF00, 0x0000FF, 0x020202, 0x000000, 0x2E1E0F, 0x01FFFF, 0x002600,
        0x000000, 0x000000, 0xFF3F00, 0xFFFF7F, 0xFF33C2, 0x5300BF, 0x000000, 0x530073,
        0xBFBFBF, 0x7AAAFF, 0xFFD873, 0x6C2105, 0xFDFDFD, 0xFFFF00, 0xFF00FF, 0x841F27,
        0xFEA620, 0x2B2722, 0x000080, 0x808000, 0x778899};
    Palette256 palette{};
    // The shift by one puts the first listed colour at index 1, so index 0 and every index past 29
    // stay zero, that is transparent.
    for (std::size_t i = 0; i < std::size(kColours); ++i) palette[i + 1] = Opaque(kColours[i]);
    return palette;
}();

const Palette256 kSixteenColours = [] {
    constexpr std::uint32_t kColours[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    Palette256 palette{};
    for (std::size_t i = 0; i < std::size(kColours); ++i) palette[i] = Opaque(kColours[i]);
    return palette;
}();

constexpr std::size_t kHeaderBytes = 20;
constexpr int kSixteenWidth = 312, kSixteenHeight = 176;
constexpr std::size_t kSixteenData = 22;
constexpr std::size_t kSixteenRowBytes = kSixteenWidth / 2;
// 22 + 156 x 176 = 27478, the raw size the layout stores.
constexpr std::size_t kUnpackedSixteenSize = kSixteenData + kSixteenRowBytes * kSixteenHeight;

ReadResult ReadHeaderPicture(std::span<const std::uint8_t> bytes, int width, int height,
                             TQBitmap& image) {
    image.SetSize(width, height);
    // ReadPnt already checked that the file holds exactly 20 + width x height bytes, so every row
    // lies inside it.
    for (int y = 0; y < height; ++y)
        ConvertIndexRow(bytes.data() + kHeaderBytes + std::size_t(y) * std::size_t(width),
                        kHeaderColours, image.ScanLine(y), width);
    return kReadOk;
}

ReadResult ReadSixteenColours(std::span<const std::uint8_t> bytes, TQBitmap& image) {
    image.SetSize(kSixteenWidth, kSixteenHeight);
    // Only the exact size selects raw indices; any other length is read as run pairs.
    if (bytes.size() == kUnpackedSixteenSize) {
        for (int y = 0; y < kSixteenHeight; ++y)
            ConvertPackedIndexRow(bytes.data() + kSixteenData + std::size_t(y) * kSixteenRowBytes,
                                  4, kSixteenColours, image.ScanLine(y), kSixteenWidth);
        return kReadOk;
    }
    // (value, count) pairs: count times the value's two pixels, up to a full picture. The
    // raster's rows lie one after another, so the pixels are written in one sweep.
    TPixel* out = image.Bits();
    std::size_t left = image.PixelCount();
    // The test on at + 1 makes sure the count byte exists, so a lone trailing byte is ignored.
    // Pixels the runs never reach are left as SetSize made them.
    for (std::size_t at = kSixteenData; at + 1 < bytes.size() && left > 0; at += 2) {
        const TPixel pair[2] = {kSixteenColours[bytes[at] >> 4], kSixteenColours[bytes[at] & 15]};
        // A count of 0 writes nothing; a pair of 1F and 3 writes six pixels alternating colours 1
        // and 15.
        for (unsigned repeat = bytes[at + 1]; repeat > 0 && left > 0; --repeat) {
            *out++ = pair[0];
            // The check between the two halves stops exactly on the last pixel even when a run
            // ends in the middle of a pair.
            if (--left == 0) break;
            *out++ = pair[1];
            --left;
        }
    }
    return kReadOk;
}

}  // namespace

ReadResult ReadPnt(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    const std::uint64_t width = DWordAt(bytes, 4), height = DWordAt(bytes, 8);
    // Both factors are below 2^32, so the size test cannot overflow.
    if (width * height + kHeaderBytes == bytes.size() && width > 0 && height > 0 &&
        RasterFits(std::int64_t(width), std::int64_t(height)))
        return ReadHeaderPicture(bytes, int(width), int(height), image);
    // MacPaint is the last resort: it returns 2 itself when the bytes do not unpack to a full
    // page.
    if (!TextAt(bytes, 0, "\x13PNT")) return DecodeMacPaint(bytes, image);
    return ReadSixteenColours(bytes, image);
}
