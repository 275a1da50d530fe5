#include "readers/atari_st/monochrome.h"

#include <array>

#include "readers/atari_st/planes.h"
#include "readers/common/byte_fields.h"
#include "readers/common/word_bitmap.h"

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 400;
constexpr std::size_t kScreenRowBytes = kScreenWidth / 8;
constexpr std::size_t kScreenBytes = kScreenRowBytes * kScreenHeight;

StPalette TwoColours(TPixel clear, TPixel set) {
    StPalette colours{};
    colours[0] = clear;
    colours[1] = set;
    return colours;
}

// "PAC" packing: a byte equal to the identifier byte is followed by a count c and stands for
// c + 1 pack bytes; one equal to the special byte is followed by a value and a count c and
// stands for c + 1 of that value; any other byte stands for itself. The unpacked bytes fill the
// screen column by column, 400 bytes a byte column; a run cut short by the end of the file is
// dropped, and bytes past the last column (files may hold up to 40000) are never written.
void UnpackPac(StBytes bytes, std::span<std::uint8_t> screen) {
    constexpr std::size_t kIdentifier = 4, kPackByte = 5, kSpecial = 6, kPacked = 7;
    const std::uint8_t identifier = ByteAt(bytes, kIdentifier);
    const std::uint8_t packByte = ByteAt(bytes, kPackByte);
    const std::uint8_t special = ByteAt(bytes, kSpecial);
    std::size_t written = 0;
    const auto put = [&](std::uint8_t value, std::size_t count) {
        for (; count > 0 && written < screen.size(); --count, ++written)
            screen[written % kScreenHeight * kScreenRowBytes + written / kScreenHeight] = value;
    };
    std::size_t at = kPacked;
    while (at < bytes.size() && written < screen.size()) {
        const std::uint8_t byte = bytes[at++];
        if (byte == identifier) {
            if (bytes.size() - at < 1) break;
            put(packByte, std::size_t(bytes[at]) + 1);
            at += 1;
        } else if (byte == special) {
            if (bytes.size() - at < 2) break;
            put(bytes[at], std::size_t(bytes[at + 1]) + 1);
            at += 2;
        } else {
            put(byte, 1);
        }
    }
}

}  // namespace

ReadResult ReadStMonochromeLayout(const StMonochromeLayout& layout, TQFile& file, TQBitmap& image) {
    const StBytes bytes = file.Bytes();
    if (!layout.check.Accepts(bytes)) return kReadCannotOpen;
    DrawStInterleaved(bytes, {layout.width, layout.height, 1, layout.data, 0},
                      TwoColours(layout.clear, layout.set), image);
    return kReadOk;
}

ReadResult ReadStPac(const std::string&, TQFile& file, TQBitmap& image) {
    const StBytes bytes = file.Bytes();
    if (!StartsWith("pM86").Accepts(bytes)) return kReadCannotOpen;
    std::array<std::uint8_t, kScreenBytes> screen{};
    UnpackPac(bytes, screen);
    DrawStLinePlanes(screen, kScreenWidth, kScreenHeight, 1, TwoColours(kOpaqueWhite, kOpaqueBlack),
                     image);
    return kReadOk;
}

ReadResult ReadStBru(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 64;
    constexpr int kSide = 8;
    if (file.Size() != kSize) return kReadCannotOpen;
    const StBytes bytes = file.Bytes();
    image.SetSize(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < kSide; ++x)
            row[x] = bytes[std::size_t(y * kSide + x)] & 1 ? kOpaqueWhite : kOpaqueBlack;
    }
    return kReadOk;
}

ReadResult ReadStIcn(const std::string&, TQFile& file, TQBitmap& image) {
    return DecodeWordBitmap(file.Bytes(), image);
}
