#include "ops/palette/palette_text.h"

#include "core/file_names.h"
#include "core/mapped_file.h"

namespace {

constexpr TPixel kOpaque = 0xFF000000u;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One to eight hexadecimal digits and nothing else; the colour is their low 24 bits.
bool ParseHexColour(std::string_view item, TPixel& colour) {
    if (item.empty() || item.size() > 8) return false;
    std::uint32_t value = 0;
    for (char c : item) {
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        value = value << 4 | std::uint32_t(digit);
    }
    colour = kOpaque | (value & 0xFFFFFFu);
    return true;
}

// One to three decimal digits of a value up to 255.
bool ParseChannel(std::string_view text, std::uint32_t& value) {
    if (text.empty() || text.size() > 3) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + std::uint32_t(c - '0');
    }
    return value <= 255;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) {
    text = TrimEnd(text);
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

// The lines of a text whose lines end in LF, CR LF or CR, as files from any system do.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}

    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const std::size_t end = rest_.find_first_of("\r\n");
        line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            rest_ = {};
        } else {
            const bool crlf =
                rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crlf ? 2 : 1));
        }
        return true;
    }

  private:
    std::string_view rest_;
};

// Adds a colour unless the palette is full; false when it was.
bool Add(TPalette& palette, TPixel colour) {
    if (palette.size() >= kMaxPaletteColours) return false;
    palette.push_back(colour);
    return true;
}

// paint.net lists one AARRGGBB colour a line; lines starting with ";" are comments.
bool ParsePaintNet(Lines lines, TPalette& palette) {
    std::string_view line;
    while (lines.Next(line)) {
        line = Trim(line);
        if (line.empty() || line.front() == ';') continue;
        TPixel colour = 0;
        if (!ParseHexColour(line, colour) || !Add(palette, colour)) return false;
    }
    return true;
}

// GIMP lists "R G B<tab>name" and the colours the viewer reads are named by their own six
// hexadecimal digits. GIMP writes its "Name:" and "Columns:" headers without a "#".
bool ParseGimp(Lines lines, TPalette& palette) {
    std::string_view line;
    lines.Next(line);  // the magic
    while (lines.Next(line)) {
        line = TrimEnd(line);
        if (line.empty() || line.front() == '#' || line.starts_with("Name:") ||
            line.starts_with("Columns:"))
            continue;
        TPixel colour = 0;
        if (line.size() < 6 || !ParseHexColour(line.substr(line.size() - 6), colour) ||
            !Add(palette, colour))
            return false;
    }
    return true;
}

// JASC: the magic, the version "0100" and the colour count, then "R G B" a line in decimal.
// Lines with fewer than two blanks are not colour lines.
bool ParseJasc(Lines lines, TPalette& palette) {
    std::string_view line;
    for (int header = 0; header < 3; ++header) lines.Next(line);
    while (lines.Next(line)) {
        line = TrimEnd(line);
        const std::size_t first = line.find(' ');
        const std::size_t second = first == line.npos ? line.npos : line.find(' ', first + 1);
        if (second == line.npos) continue;
        std::uint32_t red = 0, green = 0, blue = 0;
        if (!ParseChannel(line.substr(0, first), red) ||
            !ParseChannel(line.substr(first + 1, second - first - 1), green) ||
            !ParseChannel(line.substr(second + 1), blue) ||
            !Add(palette, kOpaque | red << 16 | green << 8 | blue))
            return false;
    }
    return true;
}

}  // namespace

TPalette PaletteFromText(std::string_view text) {
    TPalette palette;
    while (true) {
        const std::size_t comma = text.find(',');
        TPixel colour = 0;
        if (!ParseHexColour(text.substr(0, comma), colour)) return {};
        palette.push_back(colour);
        if (comma == text.npos) return palette;
        text.remove_prefix(comma + 1);
    }
}

std::string PaletteText(std::span<const TPixel> palette) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(palette.size() * 7);
    for (const TPixel colour : palette) {
        if (!text.empty()) text += ',';
        for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(colour >> shift) & 15];
    }
    return text;
}

bool ParsePaletteFile(std::string_view text, TPalette& palette) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark
    Lines lines(text);
    std::string_view first;
    lines.Next(first);
    // paint.net itself writes "; paint.net Palette File", other programs ";paint.net ...".
    std::string_view afterSemicolon = first.starts_with(';') ? first.substr(1) : std::string_view();
    while (!afterSemicolon.empty() && IsBlank(afterSemicolon.front()))
        afterSemicolon.remove_prefix(1);
    TPalette parsed;
    bool read = false;
    if (afterSemicolon.starts_with("paint.net"))
        read = ParsePaintNet(Lines(text), parsed);
    else if (first.starts_with("GIMP Palette"))
        read = ParseGimp(Lines(text), parsed);
    else if (first.starts_with("JASC-PAL"))
        read = ParseJasc(Lines(text), parsed);
    if (!read || parsed.empty()) return false;
    palette = std::move(parsed);
    return true;
}

bool ReadPaletteFile(const std::string& fileName, TPalette& palette) {
    const MappedFile file(PathFromUtf8(fileName), kMaxPaletteFileSize);
    if (file.GetStatus() != MappedFile::Status::Ok) return false;
    const auto bytes = file.Bytes();
    return ParsePaletteFile(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), palette);
}
