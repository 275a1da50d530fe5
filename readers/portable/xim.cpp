/*
 * Reads Xim pictures. The text header is checked for version 3 and a header size of 1024, and the
 * 256-entry colour map from offset 256 becomes a palette. The bytes from offset 1024 are taken as
 * one palette index per pixel, rows top first and unpadded.
 */
#include "readers/portable/xim.h"

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"
#include "readers/portable/header_text.h"

namespace {

using namespace portable;

constexpr std::size_t kHeaderBytes = 1024;
constexpr std::size_t kColourMapAt = 256;

// A field of `size` characters at `at`, padded with spaces or zero bytes.
std::int64_t Field(FileBytes bytes, std::size_t at, std::size_t size) {
    // Clamping the start keeps substr from throwing on a short file; the field stops at its first
    // zero byte before spaces are trimmed.
    std::string_view text = AsText(bytes).substr(std::min(at, bytes.size()), size);
    text = text.substr(0, text.find('\0'));
    return DecimalValue(Trim(text));
}

}  // namespace

ReadResult ReadXim(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (Field(bytes, 0, 8) != 3 || Field(bytes, 8, 8) != std::int64_t(kHeaderBytes))
        return kReadCannotOpen;
    const std::int64_t width = Field(bytes, 16, 8);
    const std::int64_t height = Field(bytes, 24, 8);
    const std::int64_t channels = Field(bytes, 40, 3);
    const std::int64_t runLength = Field(bytes, 60, 4);
    // Zero or one channel counts as indexed; more channels, or any run-length flag, are not
    // decoded.
    if (channels > 1 || runLength != 0) return kReadUnsupportedSubformat;
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 1)) return kReadCannotOpen;
    image.SetSize(int(width), int(height));

    Palette256 palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Three bytes an entry from offset 256 end the map at 1024, exactly where the pixel data
        // begins.
        const std::size_t at = kColourMapAt + 3 * i;
        palette[i] = PackARGB(ByteAt(bytes, at), ByteAt(bytes, at + 1), ByteAt(bytes, at + 2), 255);
    }
    const FileBytes data = bytes.subspan(std::min(kHeaderBytes, bytes.size()));
    for (int y = 0; y < image.Height(); ++y) {
        const std::size_t start = std::size_t(y) * std::size_t(width);
        // A short file ends the picture early: the last row may be partial and later rows stay 0.
        if (start >= data.size()) break;
        const int count = int(std::min<std::size_t>(image.Width(), data.size() - start));
        ConvertIndexRow(data.data() + start, palette, image.ScanLine(y), count);
    }
    return kReadOk;
}
