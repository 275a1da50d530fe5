/*
 * Validates a calculator file against one layout row, finds where its screen starts and its size,
 * then unpacks one-bit rows.
 */
#include "readers/handheld/calculators.h"

#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"
#include "readers/handheld/bit_rows.h"

namespace {

constexpr std::size_t kSignatureLength = 8;

bool HasSignature(FileBytes bytes, std::string_view signature) {
    return !signature.empty() && StartsWith(bytes, signature);
}

}  // namespace

ReadResult ReadCalculatorLayout(const CalculatorLayout& layout, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    // An empty signature never matches, so rows with an empty second signature accept only their
    // first.
    if (!HasSignature(bytes, layout.signature) && !HasSignature(bytes, layout.otherSignature))
        return kReadCannotOpen;
    std::size_t dataAt = layout.offset;
    if (layout.dataAt == CalculatorDataAt::kBeforeEnd) {
        // The screen must not begin inside the signature: for example, a 1000-byte file with
        // offset 758 starts it at byte 242.
        if (bytes.size() < layout.offset + kSignatureLength) return kReadCannotOpen;
        dataAt = bytes.size() - layout.offset;
    }
    int width = layout.width;
    int height = layout.height;
    // A 0 x 0 row takes the size from the header and checks it against the file at one bit per
    // pixel.
    if (width == 0) {
        width = WordBEAt(bytes, kCalculatorWidthAt);
        height = WordBEAt(bytes, kCalculatorHeightAt);
        if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kOneBitPixelsPerByte))
            return kReadCannotOpen;
    }
    image.SetSize(width, height);
    DecodeBitRows(bytes, dataAt, BitRowBytes(width), kOpaqueWhite, kOpaqueBlack, image);
    return kReadOk;
}
