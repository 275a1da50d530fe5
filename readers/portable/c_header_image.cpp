/*
 * Decodes a picture stored as a C header. It checks the first line for the format's name and
 * refuses the indexed variant. It then scans the lines that follow for the width and height
 * assignments, stopping at the line that names the pixel data. After sizing the image, it feeds
 * the string literals from that point through groups of four characters into packed pixels. Pixels
 * are filled in order from the first, and reading stops when the image is full or the literals run
 * out.
 */
#include "readers/portable/c_header_image.h"

#include "readers/portable/c_source.h"
#include "readers/portable/header_text.h"

namespace {

using namespace portable;

// The number after the "=" of a line such as "static unsigned int width = 16;".
std::int64_t AssignedNumber(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return 0;
    const std::string_view rest = Trim(line.substr(equals + 1));
    // Only the leading digits count, so "= 16;" gives 16. Text with no leading digit gives an
    // empty run, which is 0.
    return DecimalValue(rest.substr(0, rest.find_first_not_of("0123456789")));
}

}  // namespace

ReadResult ReadCHeaderImage(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    std::size_t at = 0;
    const std::string_view first = NextLine(bytes, at);
    if (first.find("GIMP header image file format") == std::string_view::npos)
        return kReadCannotOpen;
    if (first.find("INDEXED") != std::string_view::npos) return kReadUnsupportedSubformat;

    std::int64_t width = 0, height = 0;
    std::size_t dataAt = std::string_view::npos;
    // The scan ends at the line naming the pixel data, so a size assigned after that line is never
    // seen.
    while (at < bytes.size() && dataAt == std::string_view::npos) {
        const std::size_t lineStart = at;
        const std::string_view line = NextLine(bytes, at);
        if (line.find("int width") != std::string_view::npos) width = AssignedNumber(line);
        if (line.find("int height") != std::string_view::npos) height = AssignedNumber(line);
        // The data position is an offset into the whole file, taken at the name rather than at the
        // line start. The literal scan therefore skips anything earlier on that line.
        if (const std::size_t name = line.find("*header_data"); name != std::string_view::npos)
            dataAt = lineStart + name;
    }
    const bool dataFound = dataAt != std::string_view::npos;
    // The size limit is checked before the zero and missing-data checks, so an oversized width
    // reports too big even when other parts are absent.
    if (width > kMaxHeaderDimension || height > kMaxHeaderDimension) return kReadTooBig;
    if (width <= 0 || height <= 0 || !dataFound) return kReadCannotOpen;
    image.SetSize(int(width), int(height));

    // Literals may break anywhere, also inside a pixel's four characters.
    CStringLiterals literals(bytes, dataAt);
    std::string literal;
    std::uint8_t pending[4];
    // The held count and the pending characters survive from one literal to the next, so a pixel
    // split across two literals is completed by the second.
    int held = 0;
    std::size_t pixel = 0;
    TPixel* pixels = image.Bits();
    while (pixel < image.PixelCount() && literals.Next(literal)) {
        for (const char c : literal) {
            // Each character's value is reduced by 33. For example, '!' becomes 0 and '`' becomes
            // 63.
            pending[held++] = std::uint8_t(std::uint8_t(c) - 33);
            if (held < 4) continue;
            held = 0;
            const unsigned v0 = pending[0], v1 = pending[1], v2 = pending[2], v3 = pending[3];
            // Four values of 63 ("````") give a red of 252|3 = 255, a green of 240|15 = 255 and a
            // blue of 192|63 = 255, which is white.
            pixels[pixel++] =
                PackARGB(std::uint8_t(v0 << 2 | v1 >> 4), std::uint8_t((v1 & 15) << 4 | v2 >> 2),
                         std::uint8_t((v2 & 3) << 6 | v3), 255);
            // This leaves the character loop as soon as the last pixel is written; the outer
            // loop's condition then ends the literal loop as well.
            if (pixel == image.PixelCount()) break;
        }
    }
    return kReadOk;
}
