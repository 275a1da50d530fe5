/*
 * Reads a PAM picture. The first line must be P7, and ReadHeaderLines collects the named fields up
 * to ENDHDR. ReadPam then derives a layout from the tuple type, or from the depth when there is no
 * tuple type, and fills in a default depth and maximum. It hands the raw samples to
 * DecodeSampleRows. The tuple type in PamHeader is a view into the file's bytes.
 */
#include "readers/portable/pam.h"

#include <cctype>
#include <optional>
#include <string>

#include "readers/common/raster_limits.h"
#include "readers/portable/header_text.h"
#include "readers/portable/sample_levels.h"
#include "readers/portable/sample_rows.h"

namespace {

using namespace portable;

// Blank and comment lines count toward this limit, so a file whose ENDHDR lies further down is
// refused.
constexpr int kMaxHeaderLines = 100;
// Samples a pixel beyond the four that carry meaning are passed over; more than this many is
// no picture.
constexpr std::int64_t kMaxDepth = 255;

struct TupleType {
    std::string_view name;
    TupleLayout layout;
};

// Black-and-white samples are 0 and 1 at a maximum of 1, which the scaling turns into black
// and white like any grey.
constexpr TupleType kTupleTypes[] = {
    {"BLACKANDWHITE", TupleLayout::Grey},
    {"BLACKANDWHITE_ALPHA", TupleLayout::GreyAlpha},
    {"GRAYSCALE", TupleLayout::Grey},
    {"GRAYSCALE_ALPHA", TupleLayout::GreyAlpha},
    {"RGB", TupleLayout::Rgb},
    {"RGB_ALPHA", TupleLayout::RgbAlpha},
};

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The match is exact against the upper-cased value, so "rgb_alpha" finds RgbAlpha.
std::optional<TupleLayout> LayoutOfType(std::string_view upperName) {
    for (const TupleType& type : kTupleTypes)
        if (type.name == upperName) return type.layout;
    return std::nullopt;
}

std::optional<TupleLayout> LayoutOfDepth(std::int64_t depth) {
    switch (depth) {
        case 1:
            return TupleLayout::Grey;
        case 2:
            return TupleLayout::GreyAlpha;
        case 3:
            return TupleLayout::Rgb;
        case 4:
            return TupleLayout::RgbAlpha;
        default:
            return std::nullopt;
    }
}

struct PamHeader {
    std::int64_t width = 0, height = 0, depth = 0, maxValue = 0;
    std::string_view tupleType;
    bool ended = false;
    std::size_t dataAt = 0;
};

// Header lines end in CR, LF or both; the raw data starts after the end of the "ENDHDR" line.
PamHeader ReadHeaderLines(FileBytes bytes, std::size_t at) {
    PamHeader header;
    // The loop stops at the line limit or at the end of the file, leaving the ended flag false.
    for (int line = 0; line < kMaxHeaderLines && at < bytes.size(); ++line) {
        const std::string_view text = Trim(NextLine(bytes, at));
        if (text.empty() || text.front() == '#') continue;
        // Field names are matched case-sensitively. "WIDTH 640" sets the width, while "width 640"
        // is ignored.
        const std::size_t split = std::min(text.find_first_of(" \t\v\f"), text.size());
        const std::string_view name = text.substr(0, split);
        const std::string_view value = Trim(text.substr(split));
        if (name == "ENDHDR") {
            header.ended = true;
            // NextLine has already moved past the line end, so the data starts on the byte after
            // it.
            header.dataAt = at;
            break;
        }
        // A repeated field keeps its last value.
        if (name == "WIDTH") header.width = DecimalValue(value);
        if (name == "HEIGHT") header.height = DecimalValue(value);
        if (name == "DEPTH") header.depth = DecimalValue(value);
        if (name == "MAXVAL") header.maxValue = DecimalValue(value);
        // The whole trimmed value is kept, spaces included, and it must match a known type in
        // full.
        if (name == "TUPLTYPE") header.tupleType = value;
    }
    return header;
}

}  // namespace

ReadResult ReadPam(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    std::size_t at = 0;
    if (Trim(NextLine(bytes, at)) != "P7") return kReadCannotOpen;
    const PamHeader header = ReadHeaderLines(bytes, at);
    if (!header.ended) return kReadCannotOpen;

    const std::string tupleType = UpperCase(header.tupleType);
    const std::optional<TupleLayout> layout =
        tupleType.empty() ? LayoutOfDepth(header.depth) : LayoutOfType(tupleType);
    if (!layout) return kReadUnsupportedSubformat;
    // A missing or zero depth takes the layout's own sample count. A larger stated depth is passed
    // on as the number of samples a pixel.
    const std::int64_t depth = header.depth > 0 ? header.depth : TupleSamples(*layout);
    // For example, TUPLTYPE RGB with DEPTH 1 gives 1 < 3, which is refused.
    if (depth < TupleSamples(*layout) || depth > kMaxDepth) return kReadUnsupportedSubformat;
    // Black and white without a stated maximum is 0 and 1; anything else is 0 to 255.
    const bool blackAndWhite = tupleType.starts_with("BLACKANDWHITE");
    // The prefix test covers both black-and-white types. A MAXVAL of 0 counts as missing.
    const std::int64_t maxValue = header.maxValue > 0 ? header.maxValue : (blackAndWhite ? 1 : 255);
    if (maxValue > kLargestMaxValue) return kReadCannotOpen;
    if (!RasterDescribable(header.width, header.height, std::int64_t(bytes.size()), 1))
        return kReadCannotOpen;

    image.SetSize(int(header.width), int(header.height));
    SampleFormat format;
    format.layout = *layout;
    format.depth = int(depth);
    format.maxValue = unsigned(maxValue);
    // A data position past the end yields an empty span rather than an out-of-range one.
    DecodeSampleRows(bytes.subspan(std::min(header.dataAt, bytes.size())), format, image);
    return kReadOk;
}
