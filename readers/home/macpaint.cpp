/*
 * Decodes a MacPaint page, either from its own reader or when the PNT reader falls through to it.
 * It skips the header and an optional wrapper, unpacks PackBits into a fixed buffer, and draws the
 * first page's worth of bytes as 576 x 720 one-bit rows.
 */
#include "readers/home/macpaint.h"

#include <memory>
#include <string_view>

#include "readers/common/bit_rows.h"
#include "readers/common/byte_fields.h"
#include "readers/common/pack_bits.h"

namespace {

constexpr int kWidth = 576, kHeight = 720;
constexpr std::size_t kRowBytes = 72;
constexpr std::size_t kPageBytes = kRowBytes * kHeight;  // 51840
// Writers pad the packed page; more than this many unpacked bytes is not a document.
constexpr std::size_t kMaxUnpacked = 60000;
constexpr std::size_t kHeaderBytes = 512, kWrapperBytes = 128;
// The file type in the wrapper's file information.
constexpr std::size_t kWrapperTypeAt = 65;
constexpr std::string_view kWrapperType = "PNTG";

}  // namespace

ReadResult DecodeMacPaint(std::span<const std::uint8_t> bytes, TQBitmap& image) {
    // The wrapper is recognised only by its type text, so decoding starts at 512, or at 640 when
    // the wrapper is there.
    const std::size_t start =
        kHeaderBytes + (TextAt(bytes, kWrapperTypeAt, kWrapperType) ? kWrapperBytes : 0);
    // The buffer is left unset; only its first page is drawn, and only once the check below shows
    // all of it was written.
    const auto unpacked = std::make_unique_for_overwrite<std::uint8_t[]>(kMaxUnpacked);
    const std::size_t written =
        UnpackPackBits(BytesFrom(bytes, start), std::span(unpacked.get(), kMaxUnpacked));
    // A page needs 72 x 720 = 51840 bytes; fewer means the data ran out.
    if (written < kPageBytes) return kReadCannotOpen;
    image.SetSize(kWidth, kHeight);
    DecodeBitRows(std::span(unpacked.get(), kPageBytes), 0, kRowBytes, kOpaqueWhite, kOpaqueBlack,
                  image);
    return kReadOk;
}

ReadResult ReadMacPaint(const std::string&, TQFile& file, TQBitmap& image) {
    return DecodeMacPaint(file.Bytes(), image);
}
