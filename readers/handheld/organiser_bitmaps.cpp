/*
 * Reads three organiser picture formats. Each one checks a signature, reads width and height, and
 * refuses dimensions that RasterDescribable rejects for the file's size before sizing the raster.
 * MBM pixels are converted as one continuous run of blue-green-red triplets, PDB pixels row by row
 * through a fixed four-grey palette, and 565 words through the shared colour-word row decoder.
 */
#include "readers/handheld/organiser_bitmaps.h"

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"
#include "readers/handheld/bit_rows.h"

namespace {

// ---- "PDB" ----

constexpr std::size_t kPdbNameLength = 32;
// A big-endian record count; each record takes an 8-byte entry after the 78-byte header.
constexpr std::size_t kPdbRecordCountAt = 76;
constexpr std::size_t kPdbHeader = 78;
constexpr std::size_t kPdbRecordEntry = 8;
// The picture record's own header before its size: a 32-byte name and 22 more bytes.
constexpr std::size_t kPdbPictureHeader = 32 + 18 + 4;
constexpr std::int64_t kPdbPixelsPerByte = 4;

// Only the first 32 bytes are searched, and a shorter file is refused.
bool HasPdbName(FileBytes bytes) {
    if (bytes.size() < kPdbNameLength) return false;
    const std::string_view name(reinterpret_cast<const char*>(bytes.data()), kPdbNameLength);
    return name.find(".pdb") != std::string_view::npos ||
           name.find(".PDB") != std::string_view::npos;
}

}  // namespace

ReadResult ReadMbm(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kPixelsAt = 68;
    const FileBytes bytes = file.Bytes();
    if (DWordAt(bytes, 0) != 0x10000037 || DWordAt(bytes, 4) != 0x10000042) return kReadCannotOpen;
    const std::int64_t width = DWordAt(bytes, 36);
    const std::int64_t height = DWordAt(bytes, 40);
    // Three bytes a pixel.
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()) / 3, 1))
        return kReadCannotOpen;
    image.SetSize(int(width), int(height));
    const FileBytes pixels = BytesFrom(bytes, kPixelsAt);
    // The count is capped both by the whole triplets after byte 68 and by the raster, so a short
    // file leaves the later pixels unconverted.
    const std::size_t count = std::min(pixels.size() / 3, image.PixelCount());
    if (count > 0) ConvertBgrRow(pixels.data(), image.Bits(), int(count));
    return kReadOk;
}

ReadResult ReadPdb(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (!HasPdbName(bytes)) return kReadCannotOpen;
    const std::size_t records = WordBEAt(bytes, kPdbRecordCountAt);
    // With one record, this gives 78 + 8 + 54 = 140, so the width is at 140, the height at 142,
    // and the pixels start at 144.
    const std::size_t sizeAt = kPdbHeader + records * kPdbRecordEntry + kPdbPictureHeader;
    const int width = WordBEAt(bytes, sizeAt);
    const int height = WordBEAt(bytes, sizeAt + 2);
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kPdbPixelsPerByte))
        return kReadCannotOpen;
    image.SetSize(width, height);
    Palette256 greys{};
    greys[0] = PackARGB(255, 255, 255, 255);
    greys[1] = PackARGB(170, 170, 170, 255);
    greys[2] = PackARGB(85, 85, 85, 255);
    greys[3] = PackARGB(0, 0, 0, 255);
    // Rows of width div 4 bytes.
    const std::size_t rowBytes = std::size_t(width) / 4;
    const std::size_t pixelsAt = sizeAt + 4;
    for (int y = 0; y < height; ++y) {
        const std::size_t rowAt = pixelsAt + std::size_t(y) * rowBytes;
        // A row that would start past the end of the file ends the loop, leaving it and the rows
        // after it unconverted.
        if (rowAt >= bytes.size()) break;
        // The pixel count comes from the bytes left after rowAt at two bits per pixel, together
        // with the width.
        const int count = WholePixels(std::int64_t(bytes.size() - rowAt), 2, width);
        ConvertPackedIndexRow(bytes.data() + rowAt, 2, greys, image.ScanLine(y), count);
    }
    return kReadOk;
}

ReadResult Read565(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kPixelsAt = 8;
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, "C565")) return kReadCannotOpen;
    const int width = WordAt(bytes, 4);
    const int height = WordAt(bytes, 6);
    // Two bytes a pixel.
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()) / 2, 1))
        return kReadCannotOpen;
    image.SetSize(width, height);
    DecodeColourWordRows(bytes, kPixelsAt, Rgb565, image);
    return kReadOk;
}
