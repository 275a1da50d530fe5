// The writer of every gray and colour format: bring the picture to the format's size, reduce
// its colours as the format needs, then write the format's header, its pixels in the format's
// layout and its trailer.
#pragma once

#include "core/bitmap32.h"
#include "core/qbitmap.h"
#include "core/qfile.h"
#include "readers/common/layout_rows.h"
#include "writers/colour/formats.h"
#include "writers/writer.h"

struct ColourPictureSize {
    int width = 0, height = 0;
};

// The size of an HTML table for a width x height picture: at most 512 cells wide, as many
// rows as keep the picture's aspect, rounded to the nearest count (halves to the even one),
// and at least one row when the picture has any.
ColourPictureSize HtmlTableSize(int width, int height);

// Writes `source` in `format` to `out`, using `work` as the raster (writer contract). Refuses
// a picture whose width or height the format's header cannot hold, writing nothing.
WriteResult WriteColourFormat(const ColourFormat& format, const TBitmap32& source, TQBitmap& work,
                              TQFile& out);

// The writer of one row, a plain function the writer table can hold: WriteColour<"PNM">.
// Keys that name no row do not compile.
template <LayoutRowKeys Keys>
WriteResult WriteColour(const TBitmap32& source, TQBitmap& work, TQFile& out) {
    static constexpr const ColourFormat& kFormat = FindLayoutRow(kColourFormats, Keys.View());
    return WriteColourFormat(kFormat, source, work, out);
}
