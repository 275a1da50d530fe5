// The writer of every Commodore 64 multicolour format: the format's areas in file order, the
// bitmap encoded from the picture and every other area constant.
#pragma once

#include "core/bitmap32.h"
#include "core/qbitmap.h"
#include "core/qfile.h"
#include "readers/common/layout_rows.h"
#include "writers/c64/formats.h"
#include "writers/writer.h"

// Writes `source` in `format` to `out`, using `work` as the raster (writer contract).
void WriteC64MulticolourFormat(const C64MulticolourFormat& format, const TBitmap32& source,
                               TQBitmap& work, TQFile& out);

// The writer of one row, a plain function the writer table can hold:
// WriteC64Multicolour<"KOA GIG IPT RPM">. Keys that name no row do not compile.
template <LayoutRowKeys Keys>
WriteResult WriteC64Multicolour(const TBitmap32& source, TQBitmap& work, TQFile& out) {
    static constexpr const C64MulticolourFormat& kFormat =
        FindLayoutRow(kC64MulticolourFormats, Keys.View());
    WriteC64MulticolourFormat(kFormat, source, work, out);
    return WriteResult::Written;
}
