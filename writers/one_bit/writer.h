// The writer of every black-and-white format: bring the picture to the format's size, reduce
// it to black and white, then write the format's header, the packed pixels and its trailer.
#pragma once

#include <cstddef>

#include "core/bitmap32.h"
#include "core/qbitmap.h"
#include "core/qfile.h"
#include "writers/one_bit/formats.h"
#include "writers/writer.h"

// Writes `source` in `format` to `out`, using `work` as the raster (writer contract).
void WriteOneBitFormat(const OneBitFormat& format, const TBitmap32& source, TQBitmap& work,
                       TQFile& out);

// A format key as a template argument: WriteOneBit<"PBM"> is the PBM writer, a plain function
// that the writer table can hold. A key without a row in the format table does not compile.
struct OneBitKey {
    char text[8] = {};

    template <std::size_t N>
    consteval OneBitKey(const char (&key)[N]) {
        static_assert(N <= sizeof text, "one-bit format keys are short");
        for (std::size_t i = 0; i < N; ++i) text[i] = key[i];
    }
};

template <OneBitKey Key>
WriteResult WriteOneBit(const TBitmap32& source, TQBitmap& work, TQFile& out) {
    static constexpr const OneBitFormat& kFormat = OneBitFormatFor(Key.text);
    WriteOneBitFormat(kFormat, source, work, out);
    return WriteResult::Written;
}
