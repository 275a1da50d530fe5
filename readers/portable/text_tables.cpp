/*
 * Reads two text formats into images. ReadCsv checks every byte, counts lines for the height and
 * the first line's commas for the width, then parses each line's decimal values into grey pixels.
 * ReadHtmlTable lowercases the text and sizes the image from its "<tr" and "<td" tags. It then
 * turns each run of six collected characters into one pixel. Both readers check the size limit
 * before the empty case.
 */
#include "readers/portable/text_tables.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "readers/portable/header_text.h"

namespace {

using namespace portable;

bool TooBig(std::int64_t width, std::int64_t height) {
    return width > kMaxHeaderDimension || height > kMaxHeaderDimension;
}

TPixel Grey(unsigned level) {
    const auto v = std::uint8_t(level);
    return PackARGB(v, v, v, 255);
}

// The search resumes after each match, so only non-overlapping occurrences are counted.
std::size_t Count(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + word.size()))
        ++count;
    return count;
}

}  // namespace

ReadResult ReadCsv(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    for (const std::uint8_t c : bytes)
        if (!IsDigit(c) && c != ',' && c != '\r' && c != '\n') return kReadCannotOpen;

    std::int64_t height = 0;
    // Each NextLine call moves at past one line, so the height is the number of calls needed to
    // reach the end.
    for (std::size_t at = 0; at < bytes.size(); ++height) NextLine(bytes, at);
    std::size_t at = 0;
    const std::string_view firstLine = NextLine(bytes, at);
    const std::int64_t width = firstLine.empty() ? 0 : std::int64_t(Count(firstLine, ",")) + 1;
    // This is checked before the empty case, so an oversized height gives kReadTooBig even when
    // the first line is empty.
    if (TooBig(width, height)) return kReadTooBig;
    if (width == 0) return kReadCannotOpen;

    image.SetSize(int(width), int(height));
    // The image is filled black first, so cells that a shorter line lacks stay black.
    image.Fill(kOpaqueBlack);
    at = 0;
    for (int y = 0; y < height; ++y) {
        const std::string_view line = NextLine(bytes, at);
        TPixel* row = image.ScanLine(y);
        unsigned level = 0;
        int x = 0;
        for (const char c : line) {
            if (c == ',') {
                // Values past the first line's width are dropped.
                if (x < width) row[x] = Grey(level);
                ++x;
                level = 0;
            } else {
                // Keeping only the low eight bits at each step gives the value modulo 256; for
                // example, "300" gives 44.
                level = (level * 10 + unsigned(c - '0')) & 255;
            }
        }
        // The last value of a line has no comma after it, so it is stored here.
        if (!line.empty() && x < width) row[x] = Grey(level);
    }
    return kReadOk;
}

ReadResult ReadHtmlTable(const std::string&, TQFile& file, TQBitmap& image) {
    std::string text(AsText(file.Bytes()));
    // Lowercasing makes the tags and hexadecimal digits match in any case.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (text.find("<table") == std::string::npos) return kReadCannotOpen;

    const std::int64_t height = std::int64_t(Count(text, "<tr"));
    const std::size_t firstRow = text.find("<tr");
    const std::size_t secondRow =
        firstRow == std::string::npos ? std::string::npos : text.find("<tr", firstRow + 3);
    // With only one row, secondRow is npos and the whole text is counted.
    const std::int64_t width =
        std::int64_t(Count(std::string_view(text).substr(0, secondRow), "<td"));
    if (TooBig(width, height)) return kReadTooBig;
    if (width == 0 || height == 0) return kReadCannotOpen;
    image.SetSize(int(width), int(height));

    // "#" starts collecting colour digits and ">" stops it; quotes are not collected.
    char digits[6];
    int held = 0;
    bool collecting = false;
    std::size_t pixel = 0;
    TPixel* pixels = image.Bits();
    for (const char c : text) {
        if (c == '#') {
            collecting = true;
        } else if (c == '>') {
            collecting = false;
        } else if (collecting && c != '"') {
            digits[held++] = c;
            if (held < 6) continue;
            held = 0;
            const std::int64_t rgb = HexValue(std::string_view(digits, 6));
            pixels[pixel++] = kOpaqueBlack | TPixel(rgb);
            // Collecting stops once every pixel has been set.
            if (pixel == image.PixelCount()) break;
        }
    }
    return kReadOk;
}
