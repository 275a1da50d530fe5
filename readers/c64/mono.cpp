#include "readers/c64/mono.h"

#include <algorithm>
#include <span>
#include <vector>

#include "readers/atari8/registers.h"
#include "readers/atari_st/bitplanes.h"
#include "readers/c64/layouts.h"
#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"
#include "readers/workstation/dr_halo.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// A header-sized bitmap may be cut short down to an eighth of its rows and still decode,
// which bounds what a tiny hostile file can make us allocate.
constexpr std::int64_t kShortBitmapPixelsPerByte = 64;

// `count` pixels of a row of bits starting at bytes[at], the most significant bit leftmost.
void PutBitRow(Bytes bytes, std::size_t at, TPixel* row, int count, TPixel clear, TPixel set) {
    for (int x = 0; x < count; ++x) {
        const std::uint8_t byte = ByteAt(bytes, at + std::size_t(x >> 3));
        row[x] = (byte << (x & 7)) & 0x80 ? set : clear;
    }
}

// ---- "ART" ----

constexpr std::int64_t kArtAtariStSize = 32512;
constexpr std::int64_t kArtAtari8BitSize = 3206;
constexpr std::size_t kArtMonoHeader = 8;

bool IsArtHiresSize(std::int64_t size) {
    return size == 9002 || size == 9003 || size == 9009;
}

// The monochrome layout: words (unused, width, unused, height), then rows padded to an even
// number of bytes; set bits white on black.
ReadResult ReadArtMonochrome(Bytes bytes, TQBitmap& image) {
    const int width = WordAt(bytes, 2);
    const int height = WordAt(bytes, 6);
    std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    rowBytes += rowBytes & 1;
    if (bytes.size() != std::size_t(height) * rowBytes + kArtMonoHeader) return kReadCannotOpen;
    if (width == 0 || height == 0 || !RasterFits(width, height)) return kReadCannotOpen;
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        PutBitRow(bytes, kArtMonoHeader + std::size_t(y) * rowBytes, image.ScanLine(y), width,
                  kOpaqueBlack, kOpaqueWhite);
    return kReadOk;
}

// ---- Pagefox ----

constexpr std::size_t kPagefoxBufferSize = 65000;
constexpr std::uint8_t kPagefoxRun = 0x9B;

enum class PagefoxRunCount : std::uint8_t {
    kWord,           // 16-bit little-endian
    kByteZeroIs256,  // one byte, 0 standing for 256
};

// Plain bytes, and runs of 9B, a count and a value; output past the buffer is dropped.
void UnpackPagefox(Bytes source, std::vector<std::uint8_t>& buffer, PagefoxRunCount countType) {
    const std::size_t countBytes = countType == PagefoxRunCount::kWord ? 2 : 1;
    std::size_t at = 0;
    std::size_t written = 0;
    while (at < source.size() && written < buffer.size()) {
        const std::uint8_t byte = source[at++];
        if (byte != kPagefoxRun) {
            buffer[written++] = byte;
            continue;
        }
        if (source.size() - at < countBytes + 1) break;
        std::size_t count = countType == PagefoxRunCount::kWord ? WordAt(source, at) : source[at];
        if (countType == PagefoxRunCount::kByteZeroIs256 && count == 0) count = 256;
        at += countBytes;
        const std::uint8_t value = source[at++];
        count = std::min(count, buffer.size() - written);
        std::fill_n(buffer.begin() + std::ptrdiff_t(written), count, value);
        written += count;
    }
}

}  // namespace

ReadResult ReadC64Art(const std::string& fileName, TQFile& file, TQBitmap& image) {
    const std::int64_t size = file.Size();
    if (size == kArtAtariStSize) return ReadAtariStArt(fileName, file, image);
    if (size == kArtAtari8BitSize) return ReadAtari8BitArt(fileName, file, image);
    if (IsArtHiresSize(size))
        return ReadC64HiresLayout(FindLayoutRow(kC64HiresLayouts, "ART"), file, image);
    return ReadArtMonochrome(file.Bytes(), image);
}

ReadResult ReadPagefox(const std::string&, TQFile& file, TQBitmap& image) {
    const Bytes bytes = file.Bytes();
    int width = 0;
    int height = 0;
    std::size_t packedAt = 1;
    PagefoxRunCount countType = PagefoxRunCount::kWord;
    switch (ByteAt(bytes, 0)) {
        case 'G':
            width = 640;
            height = 400;
            break;
        case 'B':
            width = 320;
            height = 200;
            break;
        case 'P': {
            // Rows and columns of character cells, then four bytes per row and two more that
            // the picture does not need.
            const int rows = ByteAt(bytes, 1);
            const int columns = ByteAt(bytes, 2);
            width = columns * 8;
            height = rows * 8;
            packedAt = 3 + std::size_t(rows) * 4 + 2;
            countType = PagefoxRunCount::kByteZeroIs256;
            break;
        }
        default:
            return kReadCannotOpen;
    }
    if (width == 0 || height == 0 || !RasterFits(width, height)) return kReadCannotOpen;
    std::vector<std::uint8_t> buffer(kPagefoxBufferSize);
    UnpackPagefox(BytesFrom(bytes, packedAt), buffer, countType);
    // Cells of 8 x 8 pixels, eight bytes each, row after row of cells; bytes a page needs
    // beyond the buffer read as 0 (white).
    image.SetSize(width, height);
    const Bytes cells = buffer;
    for (int y = 0; y < height; ++y) {
        const std::size_t rowStart = std::size_t(y % 8) + std::size_t(y / 8) * std::size_t(width);
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < width; x += 8) {
            const std::uint8_t byte = ByteAt(cells, rowStart + std::size_t(x));
            for (int bit = 0; bit < 8; ++bit)
                row[x + bit] = (byte << bit) & 0x80 ? kOpaqueBlack : kOpaqueWhite;
        }
    }
    return kReadOk;
}

ReadResult ReadGephardHires(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr TPixel kLightGrey = PackARGB(0xCC, 0xCC, 0xCC, 255);
    constexpr std::size_t kHeader = 3;
    const Bytes bytes = file.Bytes();
    const int width = WordAt(bytes, 0) + 2;
    const int height = ByteAt(bytes, 2);
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    if (bytes.size() != std::size_t(height) * rowBytes + kHeader) return kReadCannotOpen;
    if (height == 0 || !RasterFits(width, height)) return kReadCannotOpen;
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        PutBitRow(bytes, kHeader + std::size_t(y) * rowBytes, image.ScanLine(y), width, kLightGrey,
                  kOpaqueBlack);
    return kReadOk;
}

ReadResult ReadCut(const std::string& fileName, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kCutSize = 1188;
    constexpr int kWidth = 96;
    constexpr int kHeight = 99;
    constexpr std::size_t kRowBytes = 12;
    if (file.Size() != kCutSize) return ReadDrHalo(fileName, file, image);
    const Bytes bytes = file.Bytes();
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        PutBitRow(bytes, std::size_t(y) * kRowBytes, image.ScanLine(y), kWidth, kOpaqueBlack,
                  kOpaqueWhite);
    return kReadOk;
}

namespace {

bool HasVdcSignature(Bytes bytes) {
    return bytes.size() >= 3 && bytes[0] == 0x42 && bytes[1] == 0x4D && bytes[2] == 0xCB;
}

// Signature, a spare byte, width and height; rows of width div 8 bytes, so the last width
// mod 8 columns are not written.
ReadResult DecodeVdcBitmap(Bytes bytes, TQBitmap& image) {
    constexpr std::size_t kHeader = 8;
    const int width = WordBEAt(bytes, 4);
    const int height = WordBEAt(bytes, 6);
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kShortBitmapPixelsPerByte))
        return kReadCannotOpen;
    // Rows hold whole bytes: a width that is not a multiple of 8 leaves unused bits at the end
    // of each row, which is how the program writes such pictures too.
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        PutBitRow(bytes, kHeader + std::size_t(y) * rowBytes, image.ScanLine(y), width,
                  kOpaqueWhite, kOpaqueBlack);
    return kReadOk;
}

// Marker 2121, width and height, all big-endian; rows of 16-bit big-endian words with the
// leftmost pixel in bit 0.
ReadResult DecodeMarkedWordBitmap(Bytes bytes, TQBitmap& image) {
    constexpr std::uint16_t kMarker = 0x2121;
    constexpr std::size_t kHeader = 6;
    if (WordBEAt(bytes, 0) != kMarker) return kReadCannotOpen;
    const int width = WordBEAt(bytes, 2);
    const int height = WordBEAt(bytes, 4);
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kShortBitmapPixelsPerByte))
        return kReadCannotOpen;
    const std::size_t rowBytes = (std::size_t(width) + 15) / 16 * 2;
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        const std::size_t rowAt = kHeader + std::size_t(y) * rowBytes;
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const unsigned word = WordBEAt(bytes, rowAt + std::size_t(x / 16) * 2);
            row[x] = (word >> (x % 16)) & 1 ? kOpaqueBlack : kOpaqueWhite;
        }
    }
    return kReadOk;
}

}  // namespace

ReadResult ReadVdcBitmap(const std::string&, TQFile& file, TQBitmap& image) {
    const Bytes bytes = file.Bytes();
    if (!HasVdcSignature(bytes)) return kReadCannotOpen;
    return DecodeVdcBitmap(bytes, image);
}

ReadResult ReadBm(const std::string&, TQFile& file, TQBitmap& image) {
    const Bytes bytes = file.Bytes();
    return HasVdcSignature(bytes) ? DecodeVdcBitmap(bytes, image)
                                  : DecodeMarkedWordBitmap(bytes, image);
}
