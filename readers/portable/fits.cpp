/*
 * Reads a FITS picture in two passes. ReadCards scans the fixed 80-byte cards into a name-to-text
 * map and finds where the data starts. ReadFits then checks the few keys it supports and turns
 * each sample into an 8-bit level through BSCALE and BZERO. The header map holds its own copies of
 * names and values. Rows are written from the bottom of the image upward, and a colour picture
 * takes its three channels from three consecutive planes of width times height samples.
 */
#include "readers/portable/fits.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "readers/common/raster_limits.h"
#include "readers/portable/header_text.h"

namespace {

using namespace portable;

constexpr std::size_t kCardBytes = 80;
constexpr std::size_t kBlockBytes = 2880;

// std::from_chars does not accept a leading '+', hence its removal. Text it cannot parse leaves
// the value at 0, and "1.5D2" reads as 150.
double RealValue(std::string_view text) {
    double value = 0;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Fortran writes exponents with D as well as E.
    std::string copy(text);
    for (char& c : copy)
        if (c == 'D' || c == 'd') c = 'E';
    std::from_chars(copy.data(), copy.data() + copy.size(), value);
    return value;
}

// The data position and the ended flag stay at 0 and false when no END card is found.
struct FitsHeader {
    std::map<std::string, std::string, std::less<>> values;  // name -> value text
    std::size_t dataAt = 0;
    bool ended = false;

    bool Has(std::string_view name) const { return values.find(name) != values.end(); }
    std::int64_t Integer(std::string_view name) const {
        const auto found = values.find(name);
        return found == values.end() ? 0 : DecimalValue(found->second);
    }
    double Real(std::string_view name, double otherwise) const {
        const auto found = values.find(name);
        return found == values.end() ? otherwise : RealValue(found->second);
    }
};

// A card's value ends at a "/" that starts its comment, unless the value is quoted text.
std::string_view CardValue(std::string_view field) {
    field = Trim(field);
    if (!field.empty() && field.front() == '\'') {
        const std::size_t close = field.find('\'', 1);
        // Quoted text runs to the next quote, or to the end of the field if none closes it, and is
        // trimmed.
        return Trim(field.substr(1, close == std::string_view::npos ? field.size() : close - 1));
    }
    // An unquoted value such as "8 / bits" gives "8".
    return Trim(field.substr(0, field.find('/')));
}

FitsHeader ReadCards(FileBytes bytes) {
    FitsHeader header;
    const std::string_view text = AsText(bytes);
    // A final card shorter than 80 bytes is never read.
    for (std::size_t at = 0; at + kCardBytes <= text.size(); at += kCardBytes) {
        const std::string_view card = text.substr(at, kCardBytes);
        const std::string_view name = Trim(card.substr(0, 8));
        if (name == "END") {
            header.ended = true;
            // The data begins at the next multiple of 2880 bytes. With END at offset 160, (240 +
            // 2879) / 2880 * 2880 gives 2880.
            header.dataAt = (at + kCardBytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
            break;
        }
        // Only cards with "=" in column 9 carry a value; others, such as comment cards, are
        // skipped. emplace keeps the first card of a repeated name.
        if (card.substr(8, 2) == "= " || card.substr(8, 1) == "=")
            header.values.emplace(std::string(name), std::string(CardValue(card.substr(9))));
    }
    return header;
}

}  // namespace

ReadResult ReadFits(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    const FitsHeader header = ReadCards(bytes);
    // Any non-empty SIMPLE value is accepted.
    if (!header.Has("SIMPLE") || header.values.at("SIMPLE").empty() || !header.ended)
        return kReadCannotOpen;
    const std::int64_t bitsPerSample = header.Integer("BITPIX");
    const std::int64_t axes = header.Integer("NAXIS");
    // Two axes always mean a single plane.
    const std::int64_t planes = axes == 3 ? header.Integer("NAXIS3") : 1;
    if ((bitsPerSample != 8 && bitsPerSample != 16) || (axes != 2 && axes != 3) ||
        (planes != 1 && planes != 3))
        return kReadUnsupportedSubformat;
    const std::int64_t width = header.Integer("NAXIS1");
    const std::int64_t height = header.Integer("NAXIS2");
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 1)) return kReadCannotOpen;
    image.SetSize(int(width), int(height));

    const double scale = header.Real("BSCALE", 1.0);
    const double zero = header.Real("BZERO", 0.0);
    const std::size_t sampleBytes = std::size_t(bitsPerSample / 8);
    const std::size_t planeSamples = image.PixelCount();
    // A data position beyond the file leaves the data empty, so the first pixel's bounds check
    // returns at once.
    const FileBytes data = bytes.subspan(std::min(header.dataAt, bytes.size()));
    auto level = [&](std::size_t index) -> std::uint8_t {
        const std::size_t at = index * sampleBytes;
        if (at + sampleBytes > data.size()) return 0;
        // Words are big-endian and signed, so the bytes FF FE give -2.
        const double stored =
            sampleBytes == 1 ? double(data[at])
                             : double(std::int16_t(std::uint16_t(data[at] << 8 | data[at + 1])));
        const double value = zero + scale * stored;
        // Negative values and NaN both fail this test and give 0.
        if (!(value > 0)) return 0;
        // Byte values are truncated, so 200.7 gives 200.
        if (sampleBytes == 1) return value >= 255 ? 255 : std::uint8_t(value);
        // Words use their high byte: 32768 gives 128, and with BZERO 32768 a stored -32768 gives
        // 0.
        return value >= 65535 ? 255 : std::uint8_t(unsigned(value) >> 8);
    };

    for (int y = 0; y < image.Height(); ++y) {
        // The y variable counts stored rows, so the first row in the file lands on the image's
        // last scanline.
        TPixel* row = image.ScanLine(image.Height() - 1 - y);
        for (int x = 0; x < image.Width(); ++x) {
            const std::size_t index = std::size_t(y) * std::size_t(width) + std::size_t(x);
            // The end value is one past the last sample this pixel needs, which for colour is in
            // the blue plane. If the file cannot hold it, decoding stops with what has already
            // been written.
            const std::size_t end = (planes == 3 ? 2 * planeSamples + index : index) + 1;
            if (end * sampleBytes > data.size()) return kReadOk;
            const std::uint8_t red = level(index);
            row[x] = planes == 3 ? PackARGB(red, level(planeSamples + index),
                                            level(2 * planeSamples + index), 255)
                                 : PackARGB(red, red, red, 255);
        }
    }
    return kReadOk;
}
