/*
 * Writes one row of the colour format table. WriteColourFormat derives the target size from the
 * row's sizing and refuses a size the header's size fields cannot hold. It then takes the pixels
 * from the source as they are, or from a resampled and reduced copy in `work`. When the length
 * follows from the size alone it presizes the file, then streams the header, the pixels and the
 * trailer through one BatchedBytes over the file. A new ColourLayout needs a case in both
 * EncodePixels and PixelBytes.
 */
#include "writers/colour/writer.h"

#include <algorithm>
#include <cstdint>

#include "core/pixel_view.h"
#include "ops/common/to_gray.h"
#include "ops/dither/gray_levels.h"
#include "ops/dither/high_colour.h"
#include "writers/colour/binary_layouts.h"
#include "writers/colour/text_layouts.h"
#include "writers/work_raster.h"

namespace {

// Source breaks out of the switch and falls through to the picture's own size at the end.
ColourPictureSize TargetSize(const ColourFormat& format, const TBitmap32& source) {
    switch (format.sizing) {
        case ColourSizing::Source:
            break;
        case ColourSizing::Fixed:
            return {format.width, format.height};
        case ColourSizing::HtmlTable:
            return HtmlTableSize(source.Width(), source.Height());
    }
    return {source.Width(), source.Height()};
}

// Changes `work` in place; HighColor's third argument true turns on diffusion.
void Reduce(ColourReduction reduction, TQBitmap& work) {
    switch (reduction) {
        case ColourReduction::NoReduction:
            break;
        case ColourReduction::Gray:
            ToGray(work);
            break;
        case ColourReduction::SixteenGrays:
            GrayLevelsFloyd(work, 16);
            break;
        case ColourReduction::HighColour233:
            HighColor(work, 233, true);
            break;
        case ColourReduction::HighColour565:
            HighColor(work, 565, true);
            break;
    }
}

// The pixels to encode: the source itself when the format keeps it as it is, else `work`
// filled at the format's size and reduced.
PixelView Prepare(const ColourFormat& format, ColourPictureSize size, const TBitmap32& source,
                  TQBitmap& work) {
    const bool sameSize = size.width == source.Width() && size.height == source.Height();
    // The returned view refers to `source` itself, so the source must stay alive until encoding
    // ends. A change of size alone, or a reduction alone, still goes through `work`.
    if (sameSize && format.reduction == ColourReduction::NoReduction) return source;
    ResampleToQBitmap(source, work, size.width, size.height);
    Reduce(format.reduction, work);
    return work;
}

void EncodePixels(const ColourFormat& format, PixelView picture, BatchedBytes& out) {
    switch (format.layout) {
        case ColourLayout::Records:
            return EncodeRecords(picture, format.record, format.rows, out);
        case ColourLayout::GrayNibbles:
            return EncodeGrayNibbles(picture, out);
        case ColourLayout::ImagePlanes:
            return EncodeImagePlanes(picture, out);
        case ColourLayout::RowPlanes:
            return EncodeRowPlanes(picture, false, out);
        case ColourLayout::NumberedRowPlanes:
            return EncodeRowPlanes(picture, true, out);
        case ColourLayout::RowCodes:
            return EncodeRowCodes(picture, out);
        case ColourLayout::CommaValues:
            return EncodeCommaValues(picture, out);
        case ColourLayout::HtmlCells:
            return EncodeHtmlCells(picture, out);
        case ColourLayout::VrmlHexValues:
            return EncodeVrmlHexValues(picture, out);
        case ColourLayout::HexDigits:
            return EncodeHexDigits(picture, out);
        case ColourLayout::PercentDigits:
            return EncodePercentDigits(picture, out);
    }
}

// The bytes the pixels take where that follows from the picture's size alone; -1 for the
// layouts whose length depends on the colours.
std::int64_t PixelBytes(const ColourFormat& format, ColourPictureSize size) {
    // Computed in 64 bits, so the width times the height cannot overflow an int.
    const std::int64_t pixels = std::int64_t(size.width) * size.height;
    switch (format.layout) {
        case ColourLayout::Records:
            return pixels * RecordSize(format.record);
        case ColourLayout::GrayNibbles:
            // Two pixels a byte, with an odd width rounded up in each row: a width of 5 and a
            // height of 2 give 3 * 2 = 6 bytes.
            return (std::int64_t(size.width) + 1) / 2 * size.height;
        case ColourLayout::ImagePlanes:
        case ColourLayout::RowPlanes:
            return pixels * 3;
        case ColourLayout::NumberedRowPlanes:
            // The word follows every row but the last: a height of 3 adds 4 bytes, and the max
            // keeps a height of 0 from adding -2.
            return pixels * 3 + 2 * std::max(size.height - 1, 0);
        case ColourLayout::HexDigits:
        case ColourLayout::PercentDigits:
            return pixels * 6;
        case ColourLayout::VrmlHexValues:
            // "0x", six digits and one separator make nine bytes.
            return pixels * 9;
        case ColourLayout::RowCodes:
        case ColourLayout::CommaValues:
        case ColourLayout::HtmlCells:
            break;
    }
    return -1;
}

// Grows the stream to the whole file's length at once where that length is known, so that a
// file of many megabytes is not copied from buffer to buffer as it grows; the encoders then
// write over the zeros.
void Presize(const ColourFormat& format, ColourPictureSize size, TQFile& out) {
    const std::int64_t pixelBytes = PixelBytes(format, size);
    if (pixelBytes < 0) return;
    const std::int64_t length = NotationLength(format.header, size.width, size.height) +
                                pixelBytes +
                                NotationLength(format.trailer, size.width, size.height);
    // An empty file needs no presizing, and start + length - 1 would then fall before start.
    if (length <= 0) return;
    const std::int64_t start = out.Position();
    // Writing the last byte extends the stream to start + length; seeking back puts the encoders
    // at `start` again.
    out.Seek(start + length - 1);
    out.WriteByte(0);
    out.Seek(start);
}

void PutNotation(std::string_view notation, ColourPictureSize size, BatchedBytes& out) {
    ForEachNotationByte(notation, size.width, size.height,
                        [&out](std::uint8_t byte) { out.Put(byte); });
}

}  // namespace

ColourPictureSize HtmlTableSize(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const int columns = std::min(width, 512);
    // columns / (width / height), computed exactly as columns * height / width.
    const std::int64_t scaled = std::int64_t(columns) * height;
    // Rounds columns * height / width to the nearest whole number. Width 1000 and height 333 give
    // 512 * 333 = 170496, so 170 rows with a rest of 496; twice the rest is 992, which is below
    // 1000, so the count stays 170.
    std::int64_t rows = scaled / width;
    const std::int64_t twiceRest = 2 * (scaled % width);
    // An exact half goes to the even count: width 1024 and height 3 give 1536 / 1024 = 1 with a
    // rest of 512; twice the rest equals the width and 1 is odd, so the result is 2 rows.
    if (twiceRest > width || (twiceRest == width && rows % 2 == 1)) ++rows;
    // Width 2000 and height 1 give 512 / 2000 = 0 rows; the max raises that to 1.
    return {columns, int(std::max<std::int64_t>(rows, 1))};
}

WriteResult WriteColourFormat(const ColourFormat& format, const TBitmap32& source, TQBitmap& work,
                              TQFile& out) {
    const ColourPictureSize size = TargetSize(format, source);
    const NotationSizeLimit limit = LargestSizeIn(format.header);
    // Only the header's size tokens set the limit. The check runs before anything is written, so a
    // refused picture leaves `out` untouched.
    if (size.width > limit.width || size.height > limit.height) return WriteResult::TooLarge;

    const PixelView picture = Prepare(format, size, source, work);
    // Must run before the sink is built on `out`, because Presize seeks and then returns to the
    // start position.
    Presize(format, size, out);
    QFileSink sink(out);
    BatchedBytes bytes(sink);
    PutNotation(format.header, size, bytes);
    EncodePixels(format, picture, bytes);
    PutNotation(format.trailer, size, bytes);
    // Without this call, the last batch would stay in the buffer and never reach the file.
    bytes.Flush();
    return WriteResult::Written;
}
