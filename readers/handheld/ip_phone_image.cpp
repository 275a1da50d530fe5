#include "readers/handheld/ip_phone_image.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "readers/common/raster_limits.h"
#include "readers/handheld/file_bytes.h"

namespace {

// Longer lines are read up to this many characters.
constexpr std::size_t kMaxLineLength = 100000;
// Two hexadecimal digits hold four pixels.
constexpr std::int64_t kPixelsPerCharacter = 2;

// Walks the text line by line; CR and LF each end a line.
class TextLines {
  public:
    explicit TextLines(FileBytes bytes)
        : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    bool Next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        const std::size_t end = std::min(text_.find_first_of("\r\n", at_), text_.size());
        line = text_.substr(at_, std::min(end - at_, kMaxLineLength));
        at_ = end + 1;
        return true;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The number between `tag` and the next "</" in the line, if the line holds the tag; a text
// that is not a number gives 0.
void ReadElement(std::string_view line, std::string_view tag, std::int64_t& value) {
    const std::size_t start = line.find(tag);
    if (start == std::string_view::npos) return;
    std::string_view text = line.substr(start + tag.size());
    text = text.substr(0, text.find("</"));
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
}

}  // namespace

ReadResult ReadCip(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::string_view kDataTag = "<Data>";
    TextLines lines(file.Bytes());
    std::string_view line;
    if (!lines.Next(line) || line != "<CiscoIPPhoneImage>") return kReadCannotOpen;
    std::int64_t width = 0, height = 0, depth = 0;
    std::string_view data;
    bool dataFound = false;
    while (!dataFound && lines.Next(line)) {
        ReadElement(line, "<Width>", width);
        ReadElement(line, "<Height>", height);
        ReadElement(line, "<Depth>", depth);
        const std::size_t dataAt = line.find(kDataTag);
        if (dataAt != std::string_view::npos) {
            data = line.substr(dataAt + kDataTag.size());
            dataFound = true;
        }
    }
    if (!dataFound) return kReadCannotOpen;
    if (depth != 2) return kReadUnsupportedSubformat;
    if (!RasterDescribable(width, height, file.Size(), kPixelsPerCharacter)) return kReadCannotOpen;
    image.SetSize(int(width), int(height));
    // The digits end at the first character that is not one; rows are width div 4 bytes.
    std::size_t digits = 0;
    while (digits < data.size() && HexDigitValue(std::uint8_t(data[digits])) >= 0) ++digits;
    const std::size_t dataBytes = digits / 2;
    const std::size_t rowBytes = std::size_t(width) / 4;
    for (int y = 0; y < height; ++y) {
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t byteAt = std::size_t(y) * rowBytes + std::size_t(x) / 4;
            if (byteAt >= dataBytes) continue;
            const int byte = HexDigitValue(std::uint8_t(data[2 * byteAt])) << 4 |
                             HexDigitValue(std::uint8_t(data[2 * byteAt + 1]));
            const auto level = std::uint8_t((byte >> (2 * (x % 4)) & 3) * 85);
            row[x] = PackARGB(level, level, level, 255);
        }
    }
    return kReadOk;
}
