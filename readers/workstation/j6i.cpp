/*
 * Checks the fixed signature, decodes the JPEG that follows the header, stretches it to the fixed
 * frame size and paints the side border columns white. The decoded photo passes through a 32-bit
 * bitmap for the resampler and then back into the caller's image.
 */
#include "readers/workstation/j6i.h"

#include <algorithm>

#include "core/bitmap32.h"
#include "core/resampler.h"
#include "readers/common/jpeg_decoder.h"

namespace {

constexpr std::uint8_t kSignature[] = {0x80, 0x3E, 'D', 'S', 'C', 'I', 'M', 0x00};
constexpr std::size_t kHeader = 172;
constexpr int kWidth = 768, kHeight = 576;
// The camera leaves a border of four columns at each side.
constexpr int kBorder = 4;

}  // namespace

ReadResult ReadJ6i(const std::string&, TQFile& file, TQBitmap& image) {
    const ByteView bytes = file.Bytes();
    // A file shorter than the header, or without the signature, is refused before any decoding, so
    // the eight-byte comparison never reads past the end.
    if (bytes.size() < kHeader ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return kReadCannotOpen;
    TQBitmap photo;
    if (!DecodeJpeg(bytes.data() + kHeader, bytes.size() - kHeader, photo))
        return kReadUnsupportedFormat;
    const TBitmap32 stretched =
        ResampleBitmap(QBitmapToBitmap32(photo), kWidth, kHeight, ResamplerKernel::Lanczos);
    CopyBitmap32ToQBitmap(stretched, image);
    // The border is painted after the copy back, because the copy would overwrite it; each row is
    // taken to be kWidth pixels wide.
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = image.ScanLine(y);
        std::fill_n(row, kBorder, kOpaqueWhite);
        std::fill_n(row + kWidth - kBorder, kBorder, kOpaqueWhite);
    }
    return kReadOk;
}
