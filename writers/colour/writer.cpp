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
    std::int64_t rows = scaled / width;
    const std::int64_t twiceRest = 2 * (scaled % width);
    if (twiceRest > width || (twiceRest == width && rows % 2 == 1)) ++rows;
    return {columns, int(std::max<std::int64_t>(rows, 1))};
}

WriteResult WriteColourFormat(const ColourFormat& format, const TBitmap32& source, TQBitmap& work,
                              TQFile& out) {
    const ColourPictureSize size = TargetSize(format, source);
    const NotationSizeLimit limit = LargestSizeIn(format.header);
    if (size.width > limit.width || size.height > limit.height) return WriteResult::TooLarge;

    const PixelView picture = Prepare(format, size, source, work);
    QFileSink sink(out);
    BatchedBytes bytes(sink);
    PutNotation(format.header, size, bytes);
    EncodePixels(format, picture, bytes);
    PutNotation(format.trailer, size, bytes);
    bytes.Flush();
    return WriteResult::Written;
}
