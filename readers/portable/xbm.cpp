/*
 * Reads X bitmap C source. Lines are scanned for size definitions until the one declaring the
 * "bits[]" array, whose element type picks byte or short values. The array's numbers are then
 * split into bytes, low byte first, and each byte's bits are laid out as eight pixels of a row.
 */
#include "readers/portable/xbm.h"

#include <algorithm>

#include "readers/portable/c_source.h"
#include "readers/portable/header_text.h"

namespace {

using namespace portable;

// The number after `word` on the line.
std::int64_t NumberAfter(std::string_view line, std::string_view word) {
    // Only called once the line is known to hold `word`, so find does not return npos here; the
    // number ends at a space, tab or slash, which cuts off a trailing comment.
    const std::string_view rest = Trim(line.substr(line.find(word) + word.size()));
    return DecimalValue(rest.substr(0, rest.find_first_of(" \t/")));
}

// "#define kez_width 16": the end of the name says which size the number gives, so that a
// picture named "width" ("#define width_height 16") still reads. Other lines that name a size
// give the number after the word.
void ReadSizeLine(std::string_view line, std::int64_t& width, std::int64_t& height) {
    std::string_view rest = Trim(line);
    const auto nextWord = [&rest] {
        const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
        const std::string_view word = rest.substr(0, end);
        rest = Trim(rest.substr(end));
        return word;
    };
    // The name decides the field, so "#define width_height 16" sets only height; a name ending in
    // neither word changes nothing.
    if (nextWord() == "#define") {
        const std::string_view name = nextWord();
        const std::int64_t value = DecimalValue(nextWord());
        if (name.ends_with("width")) width = value;
        if (name.ends_with("height")) height = value;
        return;
    }
    // Any other line mentioning width or height reads the number right after that word, and a line
    // naming both sets both.
    if (line.find("width") != std::string_view::npos) width = NumberAfter(line, "width");
    if (line.find("height") != std::string_view::npos) height = NumberAfter(line, "height");
}

}  // namespace

ReadResult ReadXbm(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    std::int64_t width = 0, height = 0;
    std::size_t at = 0;
    std::string_view arrayLine;
    while (at < bytes.size()) {
        const std::size_t lineStart = at;
        const std::string_view line = NextLine(bytes, at);
        if (line.find("bits[]") != std::string_view::npos) {
            arrayLine = line;
            // Rewinds to the start of the array line so the search for '{' below begins there and
            // not past the brace.
            at = lineStart;
            break;
        }
        ReadSizeLine(line, width, height);
    }
    // Size checks come before the array check, so an oversized file with no array still gives 4.
    if (width <= 0 || height <= 0) return kReadCannotOpen;
    if (width > kMaxHeaderDimension || height > kMaxHeaderDimension) return kReadTooBig;
    if (arrayLine.empty()) return kReadCannotOpen;

    const bool shorts =
        arrayLine.substr(0, arrayLine.find("bits[]")).find("short") != std::string_view::npos;
    const int valueBytes = shorts ? 2 : 1;
    // Rows are padded to whole values: width 10 takes 2 bytes with chars and 2 with shorts; width
    // 17 takes 3 bytes with chars and 4 with shorts.
    const std::size_t rowBytes = (std::size_t(width) + 8 * std::size_t(valueBytes) - 1) /
                                 (8 * std::size_t(valueBytes)) * std::size_t(valueBytes);
    image.SetSize(int(width), int(height));

    CArrayValues values(bytes, AsText(bytes).find('{', at));
    const std::size_t total = rowBytes * std::size_t(height);
    std::size_t index = 0;
    std::int64_t value = 0;
    // Values beyond `total` bytes are ignored; too few leave the remaining pixels 0.
    while (index < total && values.Next(value)) {
        for (int part = 0; part < valueBytes && index < total; ++part, ++index) {
            const std::uint8_t byte = std::uint8_t(value >> (8 * part));
            const int y = int(index / rowBytes);
            // A byte's position within its row times eight gives its first pixel; padding bits
            // past the width are skipped by the inner loop bound.
            const int firstX = int(index % rowBytes) * 8;
            TPixel* row = image.ScanLine(y);
            for (int bit = 0; bit < 8 && firstX + bit < image.Width(); ++bit)
                row[firstX + bit] = (byte >> bit) & 1 ? kOpaqueBlack : kOpaqueWhite;
        }
    }
    return kReadOk;
}
