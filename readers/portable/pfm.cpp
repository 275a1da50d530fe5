/*
 * Reads a portable float map. A HeaderCursor takes the width, height and scale tokens after the
 * two-byte magic, and the sign of the scale picks the byte order. Each 32-bit float sample is then
 * mapped to an 8-bit level. Rows are read in file order and written from the last scanline upward,
 * and a short file stops at its last complete pixel.
 */
#include "readers/portable/pfm.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "readers/common/raster_limits.h"
#include "readers/portable/header_text.h"

namespace {

using namespace portable;

constexpr std::int64_t kFloatBytes = 4;

double ScaleValue(std::string_view text) {
    double value = 0;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // std::from_chars does not accept '+', hence its removal. Text it cannot parse stays 0, which
    // counts as big-endian.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::uint8_t Level(const std::uint8_t* p, bool littleEndian) {
    // The four bytes are gathered in the chosen order, and their bits are then copied into a
    // float. Big-endian 3F 80 00 00 is 1.0, giving 255.
    const std::uint32_t bits =
        littleEndian ? std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24
                     : std::uint32_t(p[0]) << 24 | std::uint32_t(p[1] << 16 | p[2] << 8 | p[3]);
    float sample;
    std::memcpy(&sample, &bits, sizeof sample);
    // nearbyint rounds to nearest under the default mode, so 0.5 gives 127.5, which rounds to 128.
    const double level = std::nearbyint(double(sample) * 255.0);
    if (!(level > 0)) return 0;  // also NaN
    // Positive infinity and anything from 1 up give 255.
    return level >= 255 ? 255 : std::uint8_t(level);
}

}  // namespace

ReadResult ReadPfm(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    const bool colour = StartsWith(bytes, "PF");
    if (!colour && !StartsWith(bytes, "Pf")) return kReadCannotOpen;
    HeaderCursor cursor(bytes, 2);
    const std::int64_t width = cursor.Number();
    const std::int64_t height = cursor.Number();
    // Only the sign of the scale is used; for example, "-1.0" marks little-endian floats.
    const bool littleEndian = ScaleValue(cursor.Token()) < 0;
    cursor.SkipDataSeparator();
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 1)) return kReadCannotOpen;
    image.SetSize(int(width), int(height));

    const std::size_t pixelBytes = std::size_t(colour ? 3 : 1) * kFloatBytes;
    const std::size_t rowBytes = pixelBytes * std::size_t(width);
    const FileBytes data = bytes.subspan(std::min(cursor.Position(), bytes.size()));
    for (int stored = 0; stored < image.Height(); ++stored) {
        const std::size_t start = std::size_t(stored) * rowBytes;
        if (start >= data.size()) break;
        // A short final row stops at its last complete pixel.
        const int count = int(std::min<std::size_t>(width, (data.size() - start) / pixelBytes));
        const std::uint8_t* source = data.data() + start;
        TPixel* row = image.ScanLine(image.Height() - 1 - stored);
        for (int x = 0; x < count; ++x, source += pixelBytes) {
            const std::uint8_t red = Level(source, littleEndian);
            row[x] = colour ? PackARGB(red, Level(source + 4, littleEndian),
                                       Level(source + 8, littleEndian), 255)
                            : PackARGB(red, red, red, 255);
        }
    }
    return kReadOk;
}
