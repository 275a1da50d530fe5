#include "readers/portable/xpm.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "readers/common/raster_limits.h"
#include "readers/portable/c_source.h"
#include "readers/portable/header_text.h"
#include "readers/portable/x11_colour_names.h"

namespace {

using namespace portable;

constexpr std::int64_t kMaxCharsPerPixel = 16;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "#RGB", "#RRGGBB", "#RRRGGGBBB" or "#RRRRGGGGBBBB": the high eight bits of each channel.
TPixel HexColour(std::string_view digits) {
    // Lengths that are not three equal parts of one to four digits give opaque black.
    if (digits.empty() || digits.size() % 3 != 0 || digits.size() > 12) return kOpaqueBlack;
    const std::size_t width = digits.size() / 3;
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::int64_t value = HexValue(digits.substr(std::size_t(i) * width, width));
        const int bits = int(width) * 4;
        // Wider channels keep their high eight bits (four digits: 0xABCD becomes 0xAB); a single
        // digit is repeated, so 0xA becomes 0xAA.
        channels[i] = std::uint8_t(bits >= 8 ? value >> (bits - 8) : value * 17);
    }
    return PackARGB(channels[0], channels[1], channels[2], 255);
}

TPixel ColourOf(std::string_view colour) {
    // "None" in any letter case is fully transparent, the value 0.
    if (SameIgnoringCase(colour, "None")) return 0;
    if (!colour.empty() && colour.front() == '#') return HexColour(colour.substr(1));
    const auto named = X11ColourByName(colour);
    // An unknown name gives opaque black.
    return named ? kOpaqueBlack | *named : kOpaqueBlack;
}

// The colour a colour string gives its pixel characters: "c" for colour displays first, then
// the grey and mono ones. Names may be several words ("c light grey").
TPixel ColourOfEntry(std::string_view rest) {
    static constexpr std::string_view kKeys[] = {"c", "g", "g4", "m", "s"};
    std::string specs[std::size(kKeys)];
    int current = -1;
    std::size_t at = 0;
    while (true) {
        while (at < rest.size() && IsHeaderSpace(std::uint8_t(rest[at]))) ++at;
        if (at >= rest.size()) break;
        const std::size_t end = std::min(rest.find_first_of(" \t", at), rest.size());
        const std::string_view word = rest.substr(at, end - at);
        at = end;
        const auto key = std::find(std::begin(kKeys), std::end(kKeys), word);
        // A key word opens a new spec only when none is open or the open one already has a value,
        // so "c m" names the colour "m" for c. A repeated key starts its spec afresh, so the last
        // one wins. Words before any key are dropped.
        if (key != std::end(kKeys) && (current < 0 || !specs[current].empty())) {
            current = int(key - std::begin(kKeys));
            specs[current].clear();
        } else if (current >= 0) {
            if (!specs[current].empty()) specs[current] += ' ';
            specs[current] += word;
        }
    }
    // The bound stops before the last key, so an "s" name is read but never chosen; with no c, g,
    // g4 or m colour the pixel is opaque black.
    for (std::size_t i = 0; i + 1 < std::size(kKeys); ++i)
        if (!specs[i].empty()) return ColourOf(specs[i]);
    return kOpaqueBlack;
}

// Pixel characters to colours: a direct table for one or two characters, a map beyond.
class ColourTable {
  public:
    explicit ColourTable(int charsPerPixel) : chars_(charsPerPixel) {
        // One character indexes 256 entries; two index 65536, the first character as high byte and
        // the second as low. All entries start at 0, so an unknown key reads as transparent.
        if (chars_ <= 2) direct_.assign(std::size_t(1) << (8 * chars_), 0);
    }
    void Add(std::string_view key, TPixel colour) {
        if (chars_ <= 2)
            direct_[Index(key.data())] = colour;
        else
            named_[std::string(key)] = colour;
    }
    TPixel Find(const char* key) const {
        if (chars_ <= 2) return direct_[Index(key)];
        // Longer keys are looked up by their first chars_ characters; an absent key also gives 0.
        const auto found = named_.find(std::string(key, std::size_t(chars_)));
        return found == named_.end() ? 0 : found->second;
    }

  private:
    std::size_t Index(const char* key) const {
        return chars_ == 1 ? std::uint8_t(key[0])
                           : std::size_t(std::uint8_t(key[0])) << 8 | std::uint8_t(key[1]);
    }
    int chars_;
    std::vector<TPixel> direct_;
    std::unordered_map<std::string, TPixel> named_;
};

}  // namespace

ReadResult ReadXpm(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    const std::string_view text = AsText(bytes);
    // Leading whitespace is skipped; npos is clamped to the end, so an all-blank file fails both
    // checks below.
    const std::size_t start = std::min(text.find_first_not_of(" \t\r\n"), text.size());
    if (text.substr(start).starts_with("! XPM2")) return kReadUnsupportedSubformat;
    if (!text.substr(start).starts_with("/* XPM */")) return kReadCannotOpen;

    CStringLiterals literals(bytes, start);
    std::string literal;
    if (!literals.Next(literal)) return kReadCannotOpen;
    HeaderCursor values(
        FileBytes(reinterpret_cast<const std::uint8_t*>(literal.data()), literal.size()), 0);
    const std::int64_t width = values.Number();
    const std::int64_t height = values.Number();
    const std::int64_t colours = values.Number();
    const std::int64_t charsPerPixel = values.Number();
    // Each colour string needs at least one byte of the file, so more colours than bytes cannot be
    // real and are refused before any table is built.
    if (charsPerPixel < 1 || colours < 1 || colours > std::int64_t(bytes.size()))
        return kReadCannotOpen;
    if (charsPerPixel > kMaxCharsPerPixel) return kReadUnsupportedSubformat;
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 1)) return kReadCannotOpen;

    ColourTable table{int(charsPerPixel)};
    const std::size_t keyLength = std::size_t(charsPerPixel);
    for (std::int64_t i = 0; i < colours; ++i) {
        if (!literals.Next(literal)) return kReadCannotOpen;
        // A colour string shorter than the key is skipped but still counts toward `colours`.
        if (literal.size() < keyLength) continue;
        table.Add(std::string_view(literal).substr(0, keyLength),
                  ColourOfEntry(std::string_view(literal).substr(keyLength)));
    }

    image.SetSize(int(width), int(height));
    for (int y = 0; y < image.Height() && literals.Next(literal); ++y) {
        TPixel* row = image.ScanLine(y);
        // A short row string fills only the whole pixels it holds; trailing characters that do not
        // make a full key are ignored.
        const int count = int(std::min<std::size_t>(image.Width(), literal.size() / keyLength));
        for (int x = 0; x < count; ++x)
            row[x] = table.Find(literal.data() + std::size_t(x) * keyLength);
    }
    return kReadOk;
}
