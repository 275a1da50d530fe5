/*
 * Writes one black-and-white format. The source is copied or resampled into the work raster, then
 * reduced to two levels by a threshold or by Floyd-Steinberg dithering. Header, packed pixels and
 * trailer are collected in one byte buffer and given to the output in a single write.
 */
#include "writers/one_bit/writer.h"

#include <algorithm>
#include <vector>

#include "ops/dither/error_diffusion.h"
#include "ops/dither/ordered_dither.h"
#include "writers/one_bit/packing.h"
#include "writers/work_raster.h"

namespace {

void AppendNotation(const char* notation, const TQBitmap& picture,
                    std::vector<std::uint8_t>& bytes) {
    // The notation is expanded with the work raster's width and height, so after any resampling it
    // matches the packed pixels.
    ForEachNotationByte(notation, picture.Width(), picture.Height(),
                        [&bytes](std::uint8_t byte) { bytes.push_back(byte); });
}

}  // namespace

void WriteOneBitFormat(const OneBitFormat& format, const TBitmap32& source, TQBitmap& work,
                       TQFile& out) {
    if (format.KeepsSourceSize())
        CopyBitmap32ToQBitmap(source, work);
    else
        ResampleToQBitmap(source, work, format.width, format.height);

    if (format.reduction == OneBitReduction::Threshold)
        ThresholdBinary(work);
    else
        DitherFloydSteinberg(work);

    std::vector<std::uint8_t> bytes;
    AppendNotation(format.header, work, bytes);
    const std::size_t dataStart = bytes.size();
    PackOneBitPixels(work, format.polarity, format.packing, bytes);
    // Only the bytes from dataStart on, the pixels, are substituted; header and trailer keep any
    // occurrence of the avoided byte.
    if (format.avoidedByte != format.replacement)
        std::replace(bytes.begin() + std::ptrdiff_t(dataStart), bytes.end(), format.avoidedByte,
                     format.replacement);
    AppendNotation(format.trailer, work, bytes);
    out.WriteBytes(bytes.data(), bytes.size());
}
