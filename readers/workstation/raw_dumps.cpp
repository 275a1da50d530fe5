/*
 * Reads headerless dumps whose shape is guessed from the file size alone: a table maps known sizes
 * to width, height and coding, and any other size becomes a square. "mhwanh" files take their own
 * path, with a header, a palette and index bytes. Files of exactly 4608 bytes are decoded as
 * groups of four luma samples sharing two chroma bytes. DecodeDump fills with black first, so data
 * that runs out leaves the rest black.
 */
#include "readers/workstation/raw_dumps.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"
#include "readers/common/ycbcr.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Each size is width x height times the storage of a pixel: one bit for kBits (320 x 200 / 8 =
// 8000), one byte for kGrey and three for kRgb.
constexpr DumpSize kRawSizes[] = {
    {8000, 320, 200, DumpCoding::kBits},      {9600, 320, 240, DumpCoding::kBits},
    {32000, 640, 400, DumpCoding::kBits},     {38400, 640, 480, DumpCoding::kBits},
    {43200, 720, 480, DumpCoding::kBits},     {60000, 800, 600, DumpCoding::kBits},
    {98304, 1024, 768, DumpCoding::kBits},    {115200, 1280, 720, DumpCoding::kBits},
    {153600, 1280, 960, DumpCoding::kBits},   {163840, 1280, 1024, DumpCoding::kBits},
    {240000, 1600, 1200, DumpCoding::kBits},  {259200, 1920, 1080, DumpCoding::kBits},
    {288000, 1920, 1200, DumpCoding::kBits},  {64000, 320, 200, DumpCoding::kGrey},
    {76800, 320, 240, DumpCoding::kGrey},     {256000, 640, 400, DumpCoding::kGrey},
    {307200, 640, 480, DumpCoding::kGrey},    {345600, 720, 480, DumpCoding::kGrey},
    {480000, 800, 600, DumpCoding::kGrey},    {786432, 1024, 768, DumpCoding::kGrey},
    {1228800, 1280, 960, DumpCoding::kGrey},  {1310720, 1280, 1024, DumpCoding::kGrey},
    {1920000, 1600, 1200, DumpCoding::kGrey}, {2073600, 1920, 1080, DumpCoding::kGrey},
    {2304000, 1920, 1200, DumpCoding::kGrey}, {192000, 320, 200, DumpCoding::kRgb},
    {230400, 320, 240, DumpCoding::kRgb},     {768000, 640, 400, DumpCoding::kRgb},
    {921600, 640, 480, DumpCoding::kRgb},     {1036800, 720, 480, DumpCoding::kRgb},
    {1440000, 800, 600, DumpCoding::kRgb},    {2359296, 1024, 768, DumpCoding::kRgb},
    {2764800, 1280, 720, DumpCoding::kRgb},   {3686400, 1280, 960, DumpCoding::kRgb},
    {3932160, 1280, 1024, DumpCoding::kRgb},  {5760000, 1600, 1200, DumpCoding::kRgb},
    {6220800, 1920, 1080, DumpCoding::kRgb},  {6912000, 1920, 1200, DumpCoding::kRgb},
};

// Two bytes a pixel, e.g. 320 x 200 x 2 = 128000.
constexpr DumpSize kYuvSizes[] = {
    {128000, 320, 200, DumpCoding::kUyvy},    {153600, 320, 240, DumpCoding::kUyvy},
    {512000, 640, 400, DumpCoding::kUyvy},    {614400, 640, 480, DumpCoding::kUyvy},
    {691200, 720, 480, DumpCoding::kUyvy},    {960000, 800, 600, DumpCoding::kUyvy},
    {1572864, 1024, 768, DumpCoding::kUyvy},  {1843200, 1280, 720, DumpCoding::kUyvy},
    {2457600, 1280, 960, DumpCoding::kUyvy},  {2621440, 1280, 1024, DumpCoding::kUyvy},
    {3840000, 1600, 1200, DumpCoding::kUyvy}, {4147200, 1920, 1080, DumpCoding::kUyvy},
    {4608000, 1920, 1200, DumpCoding::kUyvy},
};

// The row of `sizes` for a file of `size` bytes, or a square of side floor(sqrt(size x
// squareFactor + 1.1)) when no row has that size.
DumpSize DumpFor(std::span<const DumpSize> sizes, std::int64_t size, std::int64_t squareFactor,
                 DumpCoding squareCoding) {
    // Lookup is by exact size, and the first matching row wins.
    for (const DumpSize& row : sizes)
        if (row.size == size) return row;
    // An unlisted 10000-byte raw file gives floor(sqrt(10001.1)) = 100, a 100 x 100 square; the
    // small addition keeps a perfect square from flooring one short when the root comes out just
    // below.
    const int side = int(std::floor(std::sqrt(double(size * squareFactor) + 1.1)));
    return {size, side, side, squareCoding};
}

// Pixels are numbered across the rows; a dump whose data ends early shows the rest opaque
// black, since a file of a size no row has may well be a picture of another shape.
void DecodeDump(const DumpSize& dump, Bytes bytes, TQBitmap& image) {
    image.SetSize(dump.width, dump.height);
    // Filling first means every pixel the loops below never reach stays black.
    image.Fill(kOpaqueBlack);
    const std::int64_t size = std::int64_t(bytes.size());
    for (int y = 0; y < dump.height; ++y) {
        TPixel* row = image.ScanLine(y);
        const std::int64_t first = std::int64_t(y) * dump.width;
        switch (dump.coding) {
            case DumpCoding::kBits:
                // Pixel x of row y is bit first + x counted from the top bit of each byte: pixel
                // 10 tests mask 0x20 of byte 1, and a set bit is black.
                for (int x = 0; x < dump.width && (first + x) / 8 < size; ++x) {
                    const std::int64_t bit = first + x;
                    row[x] = (bytes[std::size_t(bit / 8)] << (bit % 8)) & 0x80 ? kOpaqueBlack
                                                                               : kOpaqueWhite;
                }
                break;
            case DumpCoding::kGrey: {
                // The count clamps the bytes left into 0 to width, and the pointer is capped at
                // the end, so a row starting past the data converts nothing.
                const int count = int(std::clamp<std::int64_t>(size - first, 0, dump.width));
                const std::uint8_t* p = bytes.data() + std::min(first, size);
                for (int x = 0; x < count; ++x) row[x] = PackARGB(p[x], p[x], p[x], 255);
                break;
            }
            case DumpCoding::kRgb: {
                const int count =
                    int(std::clamp<std::int64_t>((size - 3 * first) / 3, 0, dump.width));
                const std::uint8_t* p = bytes.data() + std::min(3 * first, size);
                for (int x = 0; x < count; ++x, p += 3) row[x] = PackARGB(p[0], p[1], p[2], 255);
                break;
            }
            case DumpCoding::kUyvy:
                for (int x = 0; x < dump.width; ++x) {
                    const std::int64_t pixel = first + x;
                    // Each pixel pair shares four bytes U, Y0, V, Y1: pixel 5 uses the group at
                    // byte 8 and its luma at p[3], with p[0] and p[2] as the chroma.
                    const std::int64_t pair = pixel / 2 * 4;
                    // A pair not wholly in the file ends the row; later rows stop too, since their
                    // offsets only grow.
                    if (pair + 4 > size) break;
                    const std::uint8_t* p = bytes.data() + pair;
                    row[x] = YCbCrToRGB(p[1 + 2 * (pixel & 1)], p[0], p[2]);
                }
                break;
        }
    }
}

ReadResult ReadMhwanh(Bytes bytes, TQBitmap& image) {
    constexpr std::size_t kVersionAt = 6, kWidthAt = 8, kHeightAt = 10, kColoursAt = 12;
    constexpr std::size_t kHeader = 32;
    constexpr std::int64_t kCutShortAllowance = 8;
    // Only version 4 is accepted.
    if (WordBEAt(bytes, kVersionAt) != 4) return kReadCannotOpen;
    const int width = WordBEAt(bytes, kWidthAt), height = WordBEAt(bytes, kHeightAt);
    const std::size_t colours = WordBEAt(bytes, kColoursAt);
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kCutShortAllowance))
        return kReadCannotOpen;
    Palette256 palette{};
    for (std::size_t i = 0; i < std::min<std::size_t>(colours, 256); ++i) {
        const std::size_t at = kHeader + 3 * i;
        palette[i] = PackARGB(ByteAt(bytes, at), ByteAt(bytes, at + 1), ByteAt(bytes, at + 2), 255);
    }
    image.SetSize(width, height);
    // The pixels start after all 3 x colours palette bytes even when more than 256 colours are
    // listed, while only the first 256 are kept.
    const std::int64_t data = std::int64_t(kHeader + 3 * colours);
    for (int y = 0; y < height; ++y) {
        const std::int64_t at = data + std::int64_t(y) * width;
        const int count = WholePixels(std::int64_t(bytes.size()) - at, 8, width);
        if (count == 0) break;
        ConvertIndexRow(bytes.data() + at, palette, image.ScanLine(y), count);
    }
    return kReadOk;
}

}  // namespace

ReadResult ReadRaw(const std::string&, TQFile& file, TQBitmap& image) {
    const Bytes bytes = file.Bytes();
    // Any file not starting "mhwanh" is a raw dump shaped by its size, with unlisted sizes
    // becoming grey squares.
    if (bytes.size() >= 6 && std::equal(bytes.begin(), bytes.begin() + 6, "mhwanh"))
        return ReadMhwanh(bytes, image);
    const DumpSize dump = DumpFor(kRawSizes, std::int64_t(bytes.size()), 1, DumpCoding::kGrey);
    // The guessed shape must pass RasterFits before DecodeDump sizes the image.
    if (!RasterFits(dump.width, dump.height)) return kReadCannotOpen;
    DecodeDump(dump, bytes, image);
    return kReadOk;
}

ReadResult ReadYuv(const std::string&, TQFile& file, TQBitmap& image) {
    const Bytes bytes = file.Bytes();
    // Unlisted YUV sizes become UYVY squares, with the file size doubled inside the root.
    const DumpSize dump = DumpFor(kYuvSizes, std::int64_t(bytes.size()), 2, DumpCoding::kUyvy);
    if (!RasterFits(dump.width, dump.height)) return kReadCannotOpen;
    DecodeDump(dump, bytes, image);
    return kReadOk;
}

ReadResult Read411(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 4608;
    constexpr int kWidth = 64, kHeight = 48, kGroup = 6;
    // Only the exact size is accepted: 64 x 48 pixels in groups of four, at 6 bytes a group, make
    // 768 x 6 = 4608 bytes.
    if (file.Size() != kSize) return kReadCannotOpen;
    const std::uint8_t* p = file.Data();
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < kWidth; x += 4, p += kGroup) {
            // Bytes 4 and 5 of each group hold the chroma shared by its four pixels, and bytes 0
            // to 3 hold their luma; groups run on across rows with no padding.
            const ChromaOffsets chroma = ChromaOffsetsOf(p[4], p[5]);
            for (int i = 0; i < 4; ++i) row[x + i] = ApplyChroma(p[i], chroma);
        }
    }
    return kReadOk;
}
