#include "readers/handheld/phone_logos.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"
#include "readers/handheld/bit_rows.h"

namespace {

// The background of the phones' monochrome displays.
constexpr TPixel kDisplayGreen = PackARGB(0x66, 0xCC, 0x66, 255);
// Logos stored as text take a character per pixel.
constexpr std::int64_t kCharacterPixelsPerByte = 1;

// A character per pixel from `at`, row after row: `marked` gives `markedColour`, any other
// character `otherColour`.
ReadResult DecodeCharacterPixels(FileBytes bytes, int width, int height, std::size_t at,
                                 char marked, TPixel markedColour, TPixel otherColour,
                                 TQBitmap& image) {
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kCharacterPixelsPerByte))
        return kReadCannotOpen;
    image.SetSize(width, height);
    const FileBytes pixels = BytesFrom(bytes, at);
    const std::size_t count = std::min(pixels.size(), image.PixelCount());
    TPixel* out = image.Bits();
    for (std::size_t i = 0; i < count; ++i)
        out[i] = pixels[i] == std::uint8_t(marked) ? markedColour : otherColour;
    return kReadOk;
}

// Every two hexadecimal digits give a byte; a digit that is not one counts as 0, and a last
// digit without its pair is dropped. White space between the digits is left out first.
std::vector<std::uint8_t> BytesFromHexText(FileBytes text) {
    auto nibble = [](std::uint8_t c) { return std::max(HexDigitValue(c), 0); };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    int high = -1;
    for (const std::uint8_t c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (high < 0) {
            high = nibble(c);
        } else {
            bytes.push_back(std::uint8_t(high << 4 | nibble(c)));
            high = -1;
        }
    }
    return bytes;
}

ReadResult DecodeOtb(FileBytes bytes, TQBitmap& image) {
    constexpr std::size_t kHeader = 4;
    const std::uint8_t info = ByteAt(bytes, 0);
    const int width = ByteAt(bytes, 1);
    const int height = ByteAt(bytes, 2);
    const std::uint8_t depth = ByteAt(bytes, 3);
    if (info != 0 && depth != 1) return kReadCannotOpen;
    if (width == 0 || height == 0) return kReadCannotOpen;
    image.SetSize(width, height);
    DecodeBitRows(bytes, kHeader, BitRowBytes(width), kDisplayGreen, kOpaqueBlack, image);
    return kReadOk;
}

// The start-up logo sizes, told by the length of the picture chunk.
struct NslSize {
    std::size_t chunkLength;
    int width, height;
};
constexpr NslSize kNslSizes[] = {{504, 84, 48}, {768, 96, 60}, {864, 96, 65}};
constexpr int kNslOtherWidth = 84;
constexpr int kNslOtherHeight = 40;

// Bytes of eight pixels stacked vertically, the top one in bit 0; a band of `width` bytes per
// eight rows. Set bits are white.
void DecodeVerticalBytes(FileBytes data, TQBitmap& image) {
    const int width = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        const std::size_t bandAt = std::size_t(y / 8) * std::size_t(width);
        if (bandAt >= data.size()) break;
        const int count = int(std::min<std::size_t>(std::size_t(width), data.size() - bandAt));
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < count; ++x)
            row[x] = (data[bandAt + std::size_t(x)] >> (y % 8)) & 1 ? kOpaqueWhite : kOpaqueBlack;
    }
}

}  // namespace

ReadResult ReadNgg(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, std::string_view("NGG\0", 4))) return kReadCannotOpen;
    return DecodeCharacterPixels(bytes, WordAt(bytes, 6), WordAt(bytes, 8), 16, '1', kOpaqueBlack,
                                 kOpaqueWhite, image);
}

ReadResult ReadNol(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, std::string_view("NOL\0", 4))) return kReadCannotOpen;
    return DecodeCharacterPixels(bytes, WordAt(bytes, 10), WordAt(bytes, 12), 20, '1', kOpaqueWhite,
                                 kOpaqueBlack, image);
}

ReadResult ReadNlm(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kHeader = 10;
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, "NLM ")) return kReadCannotOpen;
    const int width = ByteAt(bytes, 7);
    const int height = ByteAt(bytes, 8);
    if (width == 0 || height == 0) return kReadCannotOpen;
    image.SetSize(width, height);
    DecodeBitRows(bytes, kHeader, BitRowBytes(width), kDisplayGreen, kOpaqueBlack, image);
    return kReadOk;
}

ReadResult ReadNpm(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, "NPM")) return kReadCannotOpen;
    // The text follows its length byte; after it come a spare byte, the size and three more.
    const std::size_t textEnd = 5 + std::size_t(ByteAt(bytes, 4));
    const int width = ByteAt(bytes, textEnd + 1);
    const int height = ByteAt(bytes, textEnd + 2);
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kOneBitPixelsPerByte))
        return kReadCannotOpen;
    image.SetSize(width, height);
    DecodeBitRows(bytes, textEnd + 6, BitRowBytes(width), kOpaqueWhite, kOpaqueBlack, image);
    return kReadOk;
}

ReadResult ReadOtb(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, "00")) return DecodeOtb(bytes, image);
    const std::vector<std::uint8_t> decoded = BytesFromHexText(bytes);
    return DecodeOtb(decoded, image);
}

ReadResult ReadNsl(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kChunkHeader = 6;
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, "FORM") || bytes.size() != WordBEAt(bytes, 4) + kHeader)
        return kReadCannotOpen;
    for (std::size_t at = kHeader; at + kChunkHeader <= bytes.size();) {
        const std::size_t length = WordBEAt(bytes, at + 4);
        const FileBytes data = BytesFrom(bytes, at + kChunkHeader)
                                   .first(std::min(length, bytes.size() - (at + kChunkHeader)));
        if (StartsWith(bytes.subspan(at), "NSLD")) {
            int width = kNslOtherWidth;
            int height = kNslOtherHeight;
            for (const NslSize& size : kNslSizes)
                if (size.chunkLength == length) width = size.width, height = size.height;
            image.SetSize(width, height);
            DecodeVerticalBytes(data, image);
            return kReadOk;
        }
        at += kChunkHeader + length;
    }
    return kReadCannotOpen;  // no picture chunk
}
