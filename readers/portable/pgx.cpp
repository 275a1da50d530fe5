/*
 * Reads a one-component PGX picture. The six-byte magic picks the byte order, and the rest of the
 * first line gives the sign, depth, width and height. The samples after that line go to
 * DecodeSampleRows with a maximum derived from the depth.
 */
#include "readers/portable/pgx.h"

#include "readers/common/raster_limits.h"
#include "readers/portable/header_text.h"
#include "readers/portable/sample_rows.h"

namespace {

using namespace portable;

constexpr std::int64_t kMaxDepth = 16;

}  // namespace

ReadResult ReadPgxGrey(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    const bool littleEndian = StartsWith(bytes, "PG LM ");
    if (!littleEndian && !StartsWith(bytes, "PG ML ")) return kReadCannotOpen;
    std::size_t at = 6;
    // NextLine moves past the line end, so the samples start on the byte after it.
    const std::string_view header = Trim(NextLine(bytes, at));
    // The sign may stand apart from the depth ("+ 8") or against it ("+8").
    std::string_view rest = header;
    const bool signedSamples = rest.starts_with('-');
    if (rest.starts_with('-') || rest.starts_with('+')) rest = Trim(rest.substr(1));
    // The remaining header text is wrapped as bytes again so that HeaderCursor can read its three
    // numbers.
    const FileBytes numbers(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    HeaderCursor cursor(numbers, 0);
    const std::int64_t depth = cursor.Number();
    const std::int64_t width = cursor.Number();
    const std::int64_t height = cursor.Number();
    if (depth < 1 || depth > kMaxDepth) return kReadUnsupportedSubformat;
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 1)) return kReadCannotOpen;
    image.SetSize(int(width), int(height));

    SampleFormat format;
    // A depth of 8 gives 255 and a depth of 12 gives 4095. The 1-to-16 check keeps the shift
    // within range.
    format.maxValue = unsigned((1 << depth) - 1);
    format.littleEndian = littleEndian;
    format.signedSamples = signedSamples;
    // A position past the end yields an empty span.
    DecodeSampleRows(bytes.subspan(std::min(at, bytes.size())), format, image);
    return kReadOk;
}
