#include "readers/atari8/screens.h"

#include <array>
#include <cstring>

#include "readers/atari8/palette.h"
#include "readers/atari8/registers.h"
#include "readers/atari8/two_colour.h"
#include "readers/atari8/value_rows.h"
#include "readers/common/byte_fields.h"

namespace {

// ---- Mode 10: nine registers ----

constexpr int kMode10Width = 160, kMode10Height = 96;
constexpr std::size_t kMode10RowBytes = 80;
constexpr std::size_t kMode10Registers = 9;

// Rows of 80 bytes, two 4-bit register numbers each; numbers 9 to 15 name no register and
// stay 0. The stored row holds the even pixels in its first half and the odd ones in its
// second: output pixel 2k is value k, pixel 2k + 1 is value k + 80.
void DecodeMode10(AtariBytes bytes, std::size_t data, std::size_t registers, TQBitmap& image) {
    AtariValueColours colours{};
    for (std::size_t i = 0; i < kMode10Registers; ++i)
        colours[i] = AtariColour(ByteAt(bytes, registers + i));
    const AtariByteExpansion expansion(4, 1, colours);
    image.SetSize(kMode10Width, kMode10Height);
    std::array<TPixel, kMode10Width> stored;
    constexpr int kHalf = kMode10Width / 2;
    for (int y = 0; y < kMode10Height; ++y) {
        expansion.PutRow(bytes, data + std::size_t(y) * kMode10RowBytes, kMode10RowBytes,
                         stored.data());
        TPixel* row = image.ScanLine(y);
        for (int k = 0; k < kHalf; ++k) {
            row[2 * k] = stored[std::size_t(k)];
            row[2 * k + 1] = stored[std::size_t(k + kHalf)];
        }
    }
}

// ---- Two bit planes ----

// Plane A at 0, plane B `planeBytes` later, rows of width / 8 bytes in each; the value of a
// pixel is its bit of A plus twice its bit of B.
void DecodeTwoPlanes(AtariBytes bytes, std::size_t planeBytes, int width, int height,
                     const AtariValueColours& colours, TQBitmap& image) {
    // The bits of a byte spread to the even places of a word, so that the bytes of both planes
    // merge into eight 2-bit values, the first in the highest bits.
    std::array<std::uint16_t, 256> spread;
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned word = 0;
        for (int bit = 0; bit < 8; ++bit) word |= ((byte >> bit) & 1u) << (2 * bit);
        spread[byte] = std::uint16_t(word);
    }
    const AtariByteExpansion expansion(2, 1, colours);
    image.SetSize(width, height);
    const std::size_t rowBytes = std::size_t(width) / 8;
    for (int y = 0; y < height; ++y) {
        TPixel* row = image.ScanLine(y);
        for (std::size_t column = 0; column < rowBytes; ++column, row += 8) {
            const std::size_t at = std::size_t(y) * rowBytes + column;
            const unsigned values =
                spread[ByteAt(bytes, at)] | unsigned(spread[ByteAt(bytes, planeBytes + at)]) << 1;
            std::memcpy(row, expansion.Of(std::uint8_t(values >> 8)), 4 * sizeof(TPixel));
            std::memcpy(row + 4, expansion.Of(std::uint8_t(values)), 4 * sizeof(TPixel));
        }
    }
}

}  // namespace

ReadResult ReadAtariWnd(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 3072;
    constexpr std::size_t kData = 2;
    if (file.Size() != kSize) return kReadCannotOpen;
    const AtariBytes bytes = file.Bytes();
    const int width = bytes[0] + 3;
    const int height = bytes[1];
    if (height == 0) return kReadCannotOpen;
    // Rows hold whole bytes of four pixels; the last width mod 4 columns are not drawn.
    const std::size_t rowBytes = std::size_t(width) / 4;
    const AtariByteExpansion expansion(2, 1, AtariRegisterColours(0x00, 0x46, 0x88, 0x0E));
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        expansion.PutRow(bytes, kData + std::size_t(y) * rowBytes, rowBytes, image.ScanLine(y));
    return kReadOk;
}

ReadResult ReadAtariMgp(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 3845;
    constexpr AtariValueRows kRows = {160, 96, 6, 2, 1};
    // Rows run to 3846 bytes: the file lacks the last byte of the last row, which reads 0.
    if (file.Size() != kSize) return kReadCannotOpen;
    const AtariBytes bytes = file.Bytes();
    // Bytes 0-2 are registers 1-3, byte 3 register 0; byte 5 names a register that takes the
    // colour row + 16 on every row, a rainbow down the picture (4 and above: none).
    AtariValueColours colours = AtariRegisterColours(bytes[3], bytes[0], bytes[1], bytes[2]);
    const unsigned rainbow = bytes[5];
    const std::size_t rowBytes = kRows.RowBytes();
    image.SetSize(kRows.width, kRows.height);
    for (int y = 0; y < kRows.height; ++y) {
        if (rainbow < 4) colours[rainbow] = AtariColour(std::uint8_t(y + 16));
        TPixel* row = image.ScanLine(y);
        const std::size_t at = kRows.data + std::size_t(y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i, row += 4) {
            const unsigned byte = ByteAt(bytes, at + i);
            for (int pixel = 0; pixel < 4; ++pixel)
                row[pixel] = colours[(byte >> (6 - 2 * pixel)) & 3];
        }
    }
    return kReadOk;
}

ReadResult ReadAtariG10(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 7689;
    if (file.Size() != kSize) return kReadCannotOpen;
    DecodeMode10(file.Bytes(), 0, std::size_t(kSize) - kMode10Registers, image);
    return kReadOk;
}

ReadResult ReadAtariInp(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kMinSize = 16000, kMaxSize = 17000;
    constexpr std::size_t kFrameBytes = 8000, kRegisters = 16000, kRowBytes = 40;
    constexpr int kWidth = 320, kHeight = 200;
    if (file.Size() < kMinSize || file.Size() > kMaxSize) return kReadCannotOpen;
    const AtariBytes bytes = file.Bytes();
    // Files of fewer than 16004 bytes lack some registers, which read 0.
    const AtariValueColours colours =
        AtariRegisterColours(ByteAt(bytes, kRegisters), ByteAt(bytes, kRegisters + 1),
                             ByteAt(bytes, kRegisters + 2), ByteAt(bytes, kRegisters + 3));
    // The two frames were shown in turn; each value pair becomes the mean of both colours,
    // channel by channel (rounded down), two pixels wide.
    // Worked out for every half byte of the first frame against every half byte of the
    // second: two values, four pixels.
    std::array<std::array<TPixel, 4>, 256> means;
    for (unsigned halves = 0; halves < 256; ++halves) {
        for (int value = 0; value < 2; ++value) {
            const unsigned shift = unsigned(2 - 2 * value);
            const TPixel a = colours[(halves >> (4 + shift)) & 3];
            const TPixel b = colours[(halves >> shift) & 3];
            const TPixel mean = (a & b) + (((a ^ b) >> 1) & 0x7F7F7Fu);
            means[halves][std::size_t(2 * value)] = means[halves][std::size_t(2 * value + 1)] =
                mean;
        }
    }
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        TPixel* row = image.ScanLine(y);
        const std::size_t at = std::size_t(y) * kRowBytes;
        for (std::size_t i = 0; i < kRowBytes; ++i, row += 8) {
            const unsigned first = bytes[at + i], second = bytes[kFrameBytes + at + i];
            std::memcpy(row, means[(first & 0xF0) | second >> 4].data(), 4 * sizeof(TPixel));
            std::memcpy(row + 4, means[(first & 0x0F) << 4 | (second & 0x0F)].data(),
                        4 * sizeof(TPixel));
        }
    }
    return kReadOk;
}

ReadResult ReadAtariShc(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 17920;
    constexpr std::size_t kPlaneBytes = 7680;
    constexpr AtariValueColours kGreys = {
        PackARGB(0x73, 0x73, 0x73, 255), PackARGB(0x57, 0x57, 0x57, 255),
        PackARGB(0x49, 0x49, 0x49, 255), PackARGB(0x2D, 0x2D, 0x2D, 255)};
    if (file.Size() != kSize) return kReadCannotOpen;
    DecodeTwoPlanes(file.Bytes(), kPlaneBytes, 320, 192, kGreys, image);
    return kReadOk;
}

ReadResult ReadAtariHr(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kTwoPlaneSize = 16384;
    constexpr std::size_t kPlaneBytes = 8192;
    if (file.Size() == kTwoPlaneSize) {
        DecodeTwoPlanes(file.Bytes(), kPlaneBytes, 256, 239, AtariGreySteps(64), image);
        return kReadOk;
    }
    return ReadAtariTwoColourLayout(FindLayoutRow(kAtariTwoColourLayouts, "HR"), file, image);
}

ReadResult ReadAtariAgp(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kData = 10;
    const AtariBytes bytes = file.Bytes();
    switch (ByteAt(bytes, 0)) {
        case 8: {
            static constexpr const AtariTwoColourLayout& layout =
                FindLayoutRow(kAtariTwoColourLayouts, "AGP");
            DecodeAtariTwoColour(layout, bytes, layout.clear, layout.set, image);
            return kReadOk;
        }
        case 9: {
            // Each value is a colour byte of its own: the sixteen greys of hue 0.
            AtariValueColours greys;
            for (std::size_t i = 0; i < greys.size(); ++i) greys[i] = kAtariPalette[i];
            DecodeAtariValueRows({320, 192, kData, 4, 4}, bytes, greys, image);
            return kReadOk;
        }
        case 10:
            DecodeMode10(bytes, kData, 1, image);
            return kReadOk;
        case 15:
            DecodeAtariValueRows({320, 192, kData, 2, 2}, bytes, AtariGreySteps(64), image);
            return kReadOk;
        default:
            return kReadCannotOpen;
    }
}
