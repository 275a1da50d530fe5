/*
 * Reads the printer-language raster by finding text landmarks with After. It counts escape bytes
 * to reach the raster-size command and reads the width and height between that command's letters.
 * It then counts further escapes to find where the data starts. Rows are fixed-size records of
 * three bytes a pixel plus a command gap, written from the bottom scanline upward.
 */
#include "readers/portable/pcl.h"

#include "readers/portable/header_text.h"

namespace {

using namespace portable;

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::size_t kRowCommandBytes = 7;

// The position after the `count`-th `c` from `at` on, or npos.
std::size_t After(std::string_view text, std::size_t at, char c, int count = 1) {
    // Once a search fails, npos passes through every later call unchanged, so a single check of
    // the final position covers the whole chain.
    for (int i = 0; i < count && at != std::string_view::npos; ++i) {
        at = text.find(c, at);
        if (at != std::string_view::npos) ++at;
    }
    return at;
}

}  // namespace

ReadResult ReadPcl(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    const std::string_view text = AsText(bytes);
    // The search starts at offset 1, past the first byte, and lands just after the first 'r' that
    // follows the sixth escape.
    const std::size_t sizeCommand = After(text, After(text, 1, char(kEscape), 6), 'r');
    const std::size_t widthEnd = After(text, sizeCommand, 's');
    const std::size_t heightEnd = After(text, widthEnd, 'T');
    if (heightEnd == std::string_view::npos) return kReadCannotOpen;
    // In "r640s480T", the width is the text between 'r' and 's', "640", and the height the text
    // between 's' and 'T', "480".
    const std::int64_t width =
        DecimalValue(Trim(text.substr(sizeCommand, widthEnd - 1 - sizeCommand)));
    const std::int64_t height = DecimalValue(Trim(text.substr(widthEnd, heightEnd - 1 - widthEnd)));
    if (width > kMaxHeaderDimension || height > kMaxHeaderDimension) return kReadTooBig;
    if (width <= 0 || height <= 0) return kReadCannotOpen;
    // The data begins just after the first 'W' that follows the fifth escape after 'T'.
    const std::size_t dataAt = After(text, After(text, heightEnd, char(kEscape), 5), 'W');
    if (dataAt == std::string_view::npos) return kReadCannotOpen;
    image.SetSize(int(width), int(height));

    // A width of 100 gives records of 307 bytes.
    const std::size_t rowBytes = std::size_t(width) * 3 + kRowCommandBytes;
    for (int stored = 0; stored < image.Height(); ++stored) {
        const std::size_t start = dataAt + std::size_t(stored) * rowBytes;
        if (start >= bytes.size()) break;
        // A last record that is cut short writes only its complete pixels.
        const int count = int(std::min<std::size_t>(image.Width(), (bytes.size() - start) / 3));
        const std::uint8_t* source = bytes.data() + start;
        TPixel* row = image.ScanLine(image.Height() - 1 - stored);
        for (int x = 0; x < count; ++x, source += 3)
            row[x] = PackARGB(source[0], source[1], source[2], 255);
    }
    return kReadOk;
}
