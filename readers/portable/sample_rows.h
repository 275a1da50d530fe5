// Raw rows of samples as the portable maps, PAM and PGX store them: pixels one after another,
// each of `depth` samples of one byte, or two when the maximum value is above 255.
#pragma once

#include <cstdint>
#include <span>

#include "core/qbitmap.h"

namespace portable {

// What the first samples of a pixel mean; samples beyond them are passed over.
enum class TupleLayout { Grey, GreyAlpha, Rgb, RgbAlpha };

int TupleSamples(TupleLayout layout);

struct SampleFormat {
    TupleLayout layout = TupleLayout::Grey;
    int depth = 1;  // samples stored per pixel, at least TupleSamples(layout)
    unsigned maxValue = 255;
    bool littleEndian = false;   // two-byte samples; the portable maps are big-endian
    bool signedSamples = false;  // two's complement, shifted up by half the range
};

// Fills the sized raster from the top row down. Rows the data does not reach keep their pixels;
// a row the data ends inside gets its whole pixels.
void DecodeSampleRows(std::span<const std::uint8_t> data, const SampleFormat& format,
                      TQBitmap& image);

}  // namespace portable
