/*
 * Reads two raster formats whose dimensions are written as decimal text: MTV as a space-separated
 * first line, Scitex as fixed-width fields at fixed offsets. ParseNumber and FieldNumber turn that
 * text into capped integers. Each reader then checks the dimensions against the file size, sizes
 * the bitmap and fills rows. Filling stops at the first row that has no whole pixel left, so a
 * file cut short is still read up to where it ends.
 */
#include "readers/workstation/text_sizes.h"

#include <span>
#include <string_view>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Numbers above this are only told apart as "too big".
constexpr std::int64_t kNumberCap = 1'000'000'000;

bool IsDigit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

// The decimal number at `at`, after spaces; `at` moves past it. Nothing when no digit comes.
bool ParseNumber(Bytes text, std::size_t& at, std::int64_t& value) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size() || !IsDigit(text[at])) return false;
    value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = std::min(value * 10 + (text[at] - '0'), kNumberCap);
    return true;
}

// A number written in a field of `width` characters, spaces around it allowed.
bool FieldNumber(Bytes bytes, std::size_t at, std::size_t width, std::int64_t& value) {
    // The field is cut to `width` bytes, or to fewer where the file ends first.
    const Bytes field = BytesFrom(bytes, at).first(std::min(width, BytesFrom(bytes, at).size()));
    std::size_t inside = 0;
    if (!ParseNumber(field, inside, value)) return false;
    while (inside < field.size() && (field[inside] == ' ' || field[inside] == 0)) ++inside;
    // Only spaces or NUL bytes may follow the digits. For example, "  512" padded with spaces
    // parses to 512, while "512x" fails.
    return inside == field.size();
}

void PutRgbRow(const std::uint8_t* p, TPixel* row, int count) {
    for (int x = 0; x < count; ++x, p += 3) row[x] = PackARGB(p[0], p[1], p[2], 255);
}

}  // namespace

ReadResult ReadMtv(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kLongestLine = 64;
    const Bytes bytes = file.Bytes();
    const Bytes start = bytes.first(std::min(bytes.size(), kLongestLine));
    std::size_t at = 0;
    std::int64_t width = 0, height = 0;
    // The byte right after the width must be a space, so "64x48" is refused. The second
    // ParseNumber skips any further spaces itself.
    if (!ParseNumber(start, at, width) || at >= start.size() || start[at] != ' ' ||
        !ParseNumber(start, at, height))
        return kReadCannotOpen;
    while (at < start.size() && start[at] == ' ') ++at;
    // An optional CR before the LF accepts DOS line ends. The whole line must end within the first
    // 64 bytes.
    if (at < start.size() && start[at] == '\r') ++at;
    if (at >= start.size() || start[at] != '\n') return kReadCannotOpen;
    ++at;
    if (width == 0 || height == 0) return kReadCannotOpen;
    if (width > kMaxHeaderDimension || height > kMaxHeaderDimension) return kReadTooBig;
    const std::int64_t size = std::int64_t(bytes.size());
    const std::int64_t pixelBytes = width * height * 3;
    // For a 2 x 1 picture with the 4-byte line "2 1\n" and 6 pixel bytes, an 11-byte file skips
    // the extra byte, while a 10-byte file starts its pixels at 4.
    if (size == std::int64_t(at) + pixelBytes + 1) ++at;
    if (!RasterDescribable(width, height, size, 1)) return kReadCannotOpen;

    image.SetSize(int(width), int(height));
    for (int y = 0; y < height; ++y) {
        const std::int64_t row = std::int64_t(at) + y * width * 3;
        // The row is drawn only as far as whole 24-bit pixels remain, and the loop ends at the
        // first row that has none.
        const int count = WholePixels(size - row, 24, int(width));
        if (count == 0) break;
        PutRgbRow(bytes.data() + row, image.ScanLine(y), count);
    }
    return kReadOk;
}

ReadResult ReadScitex(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kSignatureAt = 80, kHeightAt = 1057, kWidthAt = 1069, kFieldWidth = 11;
    constexpr std::int64_t kData = 2048;
    const Bytes bytes = file.Bytes();
    if (ByteAt(bytes, kSignatureAt) != 'C' || ByteAt(bytes, kSignatureAt + 1) != 'T')
        return kReadCannotOpen;
    std::int64_t width = 0, height = 0;
    if (!FieldNumber(bytes, kHeightAt, kFieldWidth, height) ||
        !FieldNumber(bytes, kWidthAt, kFieldWidth, width))
        return kReadCannotOpen;
    const std::int64_t size = std::int64_t(bytes.size());
    // The 2048-byte header is taken off the size before the dimensions are checked against it.
    if (!RasterDescribable(width, height, size - kData, 1)) return kReadCannotOpen;

    // Grey scans hold one plane; a colour scan's three planes are interleaved row by row. Each
    // plane row is padded to an even length.
    const std::int64_t planeRow = (width + 1) / 2 * 2;
    // The coding is inferred from the size. For example, width 5 gives planeRow 6, and with height
    // 10 a colour scan needs 6 x 10 x 3 = 180 data bytes, so anything shorter is read as grey.
    const bool grey = size - kData < planeRow * height * 3;
    const std::int64_t stride = grey ? planeRow : 3 * planeRow;
    image.SetSize(int(width), int(height));
    for (int y = 0; y < height; ++y) {
        const std::int64_t at = kData + y * stride;
        const std::int64_t lastPlane = grey ? 0 : 2 * planeRow;
        // In a colour row the blue plane comes last, so the pixel count is taken from the bytes
        // left after the two earlier plane rows. For grey, lastPlane is 0.
        const int count = WholePixels(size - at - lastPlane, 8, int(width));
        if (count == 0) break;
        const std::uint8_t* red = bytes.data() + at;
        // For grey, all three pointers share one plane, which gives equal red, green and blue.
        const std::uint8_t* green = grey ? red : red + planeRow;
        const std::uint8_t* blue = grey ? red : green + planeRow;
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < count; ++x) row[x] = PackARGB(red[x], green[x], blue[x], 255);
    }
    return kReadOk;
}
