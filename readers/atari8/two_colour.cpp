#include "readers/atari8/two_colour.h"

#include <array>
#include <cstring>
#include <vector>

#include "readers/atari8/unpack_cpr.h"
#include "readers/atari8/value_rows.h"
#include "readers/common/byte_fields.h"

namespace {

constexpr std::size_t kCharacterBytes = 8;

}  // namespace

void DecodeAtariTwoColour(const AtariTwoColourLayout& layout, std::span<const std::uint8_t> bytes,
                          TPixel clear, TPixel set, TQBitmap& image) {
    const AtariByteExpansion expansion(1, 1, {clear, set});
    image.SetSize(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y) {
        TPixel* row = image.ScanLine(y);
        if (y % layout.rowRepeat != 0) {
            std::memcpy(row, image.ScanLine(y - 1), std::size_t(layout.width) * sizeof(TPixel));
            continue;
        }
        const std::size_t stored = std::size_t(y / layout.rowRepeat);
        if (layout.arrangement == AtariBitArrangement::kRows) {
            expansion.PutRow(bytes, layout.data + stored * layout.rowBytes, layout.rowBytes, row);
            continue;
        }
        // Line `stored mod 8` of each character of character row `stored div 8`.
        const std::size_t firstCharacter = stored / kCharacterBytes * layout.rowBytes;
        for (std::size_t column = 0; column < layout.rowBytes; ++column) {
            const std::size_t at = layout.data + (firstCharacter + column) * kCharacterBytes +
                                   stored % kCharacterBytes;
            expansion.PutRow(bytes, at, 1, row + column * kCharacterBytes);
        }
    }
}

ReadResult ReadAtariTwoColourLayout(const AtariTwoColourLayout& layout, TQFile& file,
                                    TQBitmap& image) {
    if (!AtariSizeAccepted(file, layout.minSize, layout.maxSize)) return kReadCannotOpen;
    DecodeAtariTwoColour(layout, file.Bytes(), layout.clear, layout.set, image);
    return kReadOk;
}

ReadResult ReadAtariGr8(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kWithColourSize = 7682;
    constexpr std::size_t kColourByte = 7680;
    // Grey levels of the colour byte (bits 1-3) for the clear bits; set bits show white on the
    // four darker greys and black on the four lighter ones, so the picture always stays legible.
    constexpr std::uint8_t kGreyRamp[8] = {0x00, 0x40, 0x6C, 0x90, 0xB0, 0xC8, 0xDC, 0xEC};
    static constexpr const AtariTwoColourLayout& layout =
        FindLayoutRow(kAtariTwoColourLayouts, "GR8");
    if (file.Size() != kWithColourSize) return ReadAtariTwoColourLayout(layout, file, image);
    const unsigned index = (ByteAt(file.Bytes(), kColourByte) >> 1) & 7;
    const std::uint8_t grey = kGreyRamp[index];
    const TPixel clear = PackARGB(grey, grey, grey, 255);
    const TPixel set = index < 4 ? kOpaqueWhite : kOpaqueBlack;
    DecodeAtariTwoColour(layout, file.Bytes(), clear, set, image);
    return kReadOk;
}

ReadResult ReadAtariSxs(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const AtariTwoColourLayout& layout =
        FindLayoutRow(kAtariTwoColourLayouts, "SXS");
    constexpr std::size_t kGlyphBytes = 1024;
    if (!AtariSizeAccepted(file, layout.minSize, layout.maxSize)) return kReadCannotOpen;
    // Byte p of the glyphs goes to pixel row (bits 0-2) + 8 x (bit 4) + 16 x (bit 9) and byte
    // column (bit 3) + 2 x (bits 5-8).
    const std::span<const std::uint8_t> bytes = file.Bytes();
    std::vector<std::uint8_t> ordered(bytes.begin(), bytes.end());
    for (std::size_t p = 0; p < kGlyphBytes; ++p) {
        const std::size_t to = ((p >> 3) & 1) + ((p >> 9) & 1) * 512 + ((p >> 4) & 1) * 256 +
                               (p & 7) * 32 + ((p >> 5) & 15) * 2;
        ordered[layout.data + to] = bytes[layout.data + p];
    }
    DecodeAtariTwoColour(layout, ordered, layout.clear, layout.set, image);
    return kReadOk;
}

ReadResult ReadAtariSkp(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 7680;
    constexpr int kWidth = 320, kHeight = 192, kRowBytes = 40;
    if (file.Size() != kSize) return kReadCannotOpen;
    // Only the odd bits count (bit positions from the left): each is drawn twice, on its own
    // pixel and on the one after it, so a byte's first pixel shows the previous byte's last
    // bit. The eight pixels of every byte, for a previous last bit of 0 and of 1:
    std::array<std::array<TPixel, 8>, 512> pixels;
    for (unsigned carried = 0; carried < 2; ++carried) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            std::array<TPixel, 8>& out = pixels[carried * 256 + byte];
            unsigned value = carried;
            for (int k = 0; k < 8; ++k) {
                if (k % 2 == 1) value = (byte >> (7 - k)) & 1;
                out[std::size_t(k)] = value ? kOpaqueWhite : kOpaqueBlack;
            }
        }
    }
    image.SetSize(kWidth, kHeight);
    // The first pixel of the picture shows 0.
    unsigned carried = 0;
    const std::uint8_t* in = file.Bytes().data();
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = image.ScanLine(y);
        for (int column = 0; column < kRowBytes; ++column, row += 8) {
            const unsigned byte = *in++;
            std::memcpy(row, pixels[carried * 256 + byte].data(), 8 * sizeof(TPixel));
            carried = byte & 1;
        }
    }
    return kReadOk;
}

ReadResult ReadAtariCpr(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::uint8_t kSignature = 2;
    static constexpr const AtariTwoColourLayout& layout =
        FindLayoutRow(kAtariTwoColourLayouts, "CPR");
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (ByteAt(bytes, 0) != kSignature) return kReadCannotOpen;
    std::array<std::uint8_t, layout.minSize> screen;
    const std::span<const std::uint8_t> packed = BytesFrom(bytes, 1);
    if (!UnpackCpr(packed, screen, packed.size())) return kReadCannotOpen;
    DecodeAtariTwoColour(layout, screen, layout.clear, layout.set, image);
    return kReadOk;
}
