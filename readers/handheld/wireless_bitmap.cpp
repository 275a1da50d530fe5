#include "readers/handheld/wireless_bitmap.h"

#include <optional>

#include "readers/common/raster_limits.h"
#include "readers/handheld/bit_rows.h"

namespace {

constexpr int kMaxIntegerBytes = 4;

// Seven bits a byte, the most significant group first; bit 7 says another byte follows. Empty
// when the file ends inside the number or it runs on past four bytes.
std::optional<std::uint32_t> ReadMultiByteInteger(FileBytes bytes, std::size_t& at) {
    std::uint32_t value = 0;
    for (int i = 0; i < kMaxIntegerBytes; ++i) {
        if (at >= bytes.size()) return std::nullopt;
        const std::uint8_t byte = bytes[at++];
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) return value;
    }
    return std::nullopt;
}

}  // namespace

ReadResult ReadWbmp(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (bytes.size() < 2 || bytes[0] != 0 || bytes[1] != 0) return kReadCannotOpen;
    std::size_t at = 2;
    const std::optional<std::uint32_t> width = ReadMultiByteInteger(bytes, at);
    if (!width) return kReadCannotOpen;
    const std::optional<std::uint32_t> height = ReadMultiByteInteger(bytes, at);
    if (!height) return kReadCannotOpen;
    if (!RasterDescribable(*width, *height, std::int64_t(bytes.size()), kOneBitPixelsPerByte))
        return kReadCannotOpen;
    image.SetSize(int(*width), int(*height));
    DecodeBitRows(bytes, at, BitRowBytes(int(*width)), kOpaqueBlack, kOpaqueWhite, image);
    return kReadOk;
}
