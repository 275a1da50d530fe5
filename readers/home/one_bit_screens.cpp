#include "readers/home/one_bit_screens.h"

#include <array>
#include <cstring>
#include <span>

#include "readers/common/bit_rows.h"
#include "readers/common/byte_fields.h"

namespace {

constexpr int kCellLines = 8;

// Where stored line `line` of the layout starts, and how far apart its bytes lie.
struct LinePlace {
    std::size_t at, byteStep;
};

LinePlace PlaceOfLine(const HomeOneBitLayout& layout, std::size_t line, std::size_t lines) {
    switch (layout.order) {
        case HomeBitOrder::kCells:
            return {
                layout.data + line / kCellLines * layout.rowBytes * kCellLines + line % kCellLines,
                kCellLines};
        case HomeBitOrder::kLineGroups:
            return {layout.data + line % kCellLines * (lines / kCellLines) * layout.rowBytes +
                        line / kCellLines * layout.rowBytes,
                    1};
        case HomeBitOrder::kRows:
            break;
    }
    return {layout.data + line * layout.rowBytes, 1};
}

// Draws the picture; the file has exactly the layout's size, so every line lies inside it.
void DecodeHomeOneBit(const HomeOneBitLayout& layout, std::span<const std::uint8_t> bytes,
                      TQBitmap& image) {
    const BitExpansion expansion(layout.clear, layout.set);
    image.SetSize(layout.width, layout.height);
    const std::size_t lines = std::size_t(layout.height / layout.rowRepeat);
    for (std::size_t line = 0; line < lines; ++line) {
        const int y = int(line) * layout.rowRepeat;
        TPixel* row = image.ScanLine(y);
        const LinePlace place = PlaceOfLine(layout, line, lines);
        if (place.byteStep == 1) {
            expansion.PutRow(bytes.data() + place.at, row, layout.width);
        } else {
            for (std::size_t column = 0; column < layout.rowBytes; ++column)
                expansion.PutRow(bytes.data() + place.at + column * place.byteStep,
                                 row + column * 8, 8);
        }
        for (int copy = 1; copy < layout.rowRepeat; ++copy)
            std::memcpy(image.ScanLine(y + copy), row, std::size_t(layout.width) * sizeof(TPixel));
    }
}

}  // namespace

ReadResult ReadHomeOneBitLayouts(std::string_view keys, TQFile& file, TQBitmap& image) {
    for (const HomeOneBitLayout& layout : kHomeOneBitLayouts) {
        if (layout.keys != keys || file.Size() != std::int64_t(layout.size)) continue;
        DecodeHomeOneBit(layout, file.Bytes(), image);
        return kReadOk;
    }
    return kReadCannotOpen;
}

ReadResult ReadAppleHires(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kPageSize = 8192;
    constexpr int kWidth = 280, kHeight = 192, kRowBytes = 40, kPixelsPerByte = 7;
    if (file.Size() != kPageSize) return kReadCannotOpen;
    // The seven pixels of every byte value with bit 7 clear; bit 7 is masked off below.
    static const auto kBytePixels = [] {
        std::array<std::array<TPixel, kPixelsPerByte>, 128> table;
        for (unsigned byte = 0; byte < 128; ++byte)
            for (unsigned bit = 0; bit < kPixelsPerByte; ++bit)
                table[byte][bit] = (byte >> bit) & 1 ? kOpaqueWhite : kOpaqueBlack;
        return table;
    }();
    const std::uint8_t* page = file.Bytes().data();
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Rows are interleaved three ways: by their line within a character row, by the
        // character row within a third of the screen, and by the third.
        const std::size_t rowAt =
            std::size_t((y & 7) << 10 | (y & 0x38) << 4 | (y / 64) * kRowBytes);
        TPixel* row = image.ScanLine(y);
        for (int column = 0; column < kRowBytes; ++column, row += kPixelsPerByte)
            std::memcpy(row, kBytePixels[page[rowAt + std::size_t(column)] & 0x7F].data(),
                        sizeof(kBytePixels[0]));
    }
    return kReadOk;
}

ReadResult ReadNewsroom(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kSignatureAt = 23, kData = 39;
    constexpr std::string_view kSignature = "NEWSROOM";
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!TextAt(bytes, kSignatureAt, kSignature)) return kReadCannotOpen;
    // The first and last row at 4 and 5, the first and last column at 6 and 7; a last before
    // its first leaves no picture.
    const int height = int(ByteAt(bytes, 5)) - int(ByteAt(bytes, 4)) + 1;
    const int width = int(ByteAt(bytes, 7)) - int(ByteAt(bytes, 6)) + 1;
    if (width <= 0 || height <= 0) return kReadCannotOpen;
    image.SetSize(width, height);
    DecodeBitRows(bytes, kData, BitRowBytes(width), kOpaqueBlack, kOpaqueWhite, image);
    return kReadOk;
}
