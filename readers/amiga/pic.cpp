/*
 * Picks one of four decoders for a "PIC" file from its size and first bytes, and the order of the
 * tests decides which one wins. The two local decoders write straight into the image's scan lines.
 * The grey decoder checks its header against the file size before it sizes the image.
 */
#include "readers/amiga/pic.h"

#include <algorithm>

#include "readers/amiga/iff.h"
#include "readers/amiga/iff_chunks.h"
#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"
#include "readers/common/word_bitmap.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kScreenSize = 32000;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 400;

// Index 0 is white and 1 black; the other entries stay zero and a 1-bit row never reaches them.
constexpr Palette256 kBlackOnWhite = [] {
    Palette256 palette{};
    palette[0] = kOpaqueWhite;
    palette[1] = kOpaqueBlack;
    return palette;
}();

ReadResult DecodeTwoColourScreen(Bytes bytes, TQBitmap& image) {
    constexpr std::size_t kRowBytes = kScreenWidth / 8;
    image.SetSize(kScreenWidth, kScreenHeight);
    // ReadPicKey only calls this for exactly 32000 bytes, which is all 400 rows of 80 bytes, so
    // rows are read without bounds checks.
    for (int y = 0; y < kScreenHeight; ++y)
        ConvertPackedIndexRow(bytes.data() + std::size_t(y) * kRowBytes, 1, kBlackOnWhite,
                              image.ScanLine(y), kScreenWidth);
    return kReadOk;
}

// The grey picture's 76-byte header, little-endian: width, height, a word, 8 bytes, a word,
// 38 bytes, the identifier 12345 and 20 more bytes. One byte per pixel follows, rows top first.
constexpr std::size_t kGreyWidthAt = 0;
constexpr std::size_t kGreyHeightAt = 2;
constexpr std::size_t kGreyIdentifierAt = 54;
constexpr std::uint16_t kGreyIdentifier = 12345;
constexpr std::size_t kGreyHeaderSize = 76;

ReadResult DecodeGreyPicture(Bytes bytes, TQBitmap& image) {
    // A file without 12345 at byte 54 is refused before its width and height are trusted.
    if (WordAt(bytes, kGreyIdentifierAt) != kGreyIdentifier) return kReadCannotOpen;
    const int width = WordAt(bytes, kGreyWidthAt);
    const int height = WordAt(bytes, kGreyHeightAt);
    // One byte a pixel: a header may not ask for more pixels than the file has bytes.
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 1)) return kReadCannotOpen;
    image.SetSize(width, height);
    const Bytes levels = BytesFrom(bytes, kGreyHeaderSize);
    // The size check counts the whole file, header included, so the pixel bytes can still fall
    // short. Rows stop at the last byte present: width 100 with 250 bytes after the header fills
    // rows 0 and 1 and half of row 2, and leaves the rest untouched.
    for (int y = 0; y < height; ++y) {
        const std::size_t at = std::size_t(y) * std::size_t(width);
        if (at >= levels.size()) break;
        const int count = int(std::min<std::size_t>(std::size_t(width), levels.size() - at));
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < count; ++x) {
            const std::uint8_t level = levels[at + std::size_t(x)];
            row[x] = PackARGB(level, level, level, 255);
        }
    }
    return kReadOk;
}

}  // namespace

ReadResult ReadPicKey(const std::string& fileName, TQFile& file, TQBitmap& image) {
    const Bytes bytes(file.Data(), std::size_t(file.Size()));
    // The size test comes first, so any 32000-byte file is read as a screen, even one starting
    // with "FORM".
    if (bytes.size() == kScreenSize) return DecodeTwoColourScreen(bytes, image);
    if (HasWordBitmapSignature(bytes)) return DecodeWordBitmap(bytes, image);
    // Whatever is neither matched above nor a form goes to the grey reader, which refuses it
    // unless the identifier matches.
    if (!IsIffForm(bytes)) return DecodeGreyPicture(bytes, image);
    return ReadIff(fileName, file, image);
}
