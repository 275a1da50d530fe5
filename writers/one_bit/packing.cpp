#include "writers/one_bit/packing.h"

namespace {

int BytesPerRow(int width) {
    return (width + 7) / 8;
}

// The 8 pixels from (x, y) to the right as one byte: the leftmost in bit 7, or in bit 0 when
// `leftmostLow` is set.
std::uint8_t PackEight(const TQBitmap& picture, int x, int y, OneBitPolarity polarity,
                       bool leftmostLow = false) {
    int byte = 0;
    for (int i = 0; i < 8; ++i) {
        const int bit = OneBitOf(picture.GetPixelClamped(x + i, y), polarity);
        byte |= bit << (leftmostLow ? i : 7 - i);
    }
    return static_cast<std::uint8_t>(byte);
}

void PackLine(const TQBitmap& picture, int y, OneBitPolarity polarity,
              std::vector<std::uint8_t>& data) {
    for (int column = 0; column < BytesPerRow(picture.Width()); ++column)
        data.push_back(PackEight(picture, 8 * column, y, polarity));
}

void PackLinear(const TQBitmap& picture, OneBitPolarity polarity, std::vector<std::uint8_t>& data) {
    for (int y = 0; y < picture.Height(); ++y) PackLine(picture, y, polarity, data);
}

void PackCells(const TQBitmap& picture, OneBitPolarity polarity, std::vector<std::uint8_t>& data) {
    const int cellRows = (picture.Height() + 7) / 8;
    for (int cellRow = 0; cellRow < cellRows; ++cellRow)
        for (int column = 0; column < BytesPerRow(picture.Width()); ++column)
            for (int line = 0; line < 8; ++line)
                data.push_back(PackEight(picture, 8 * column, 8 * cellRow + line, polarity));
}

void PackLineGroups(const TQBitmap& picture, OneBitPolarity polarity,
                    std::vector<std::uint8_t>& data) {
    const int cellRows = (picture.Height() + 7) / 8;
    for (int line = 0; line < 8; ++line)
        for (int cellRow = 0; cellRow < cellRows; ++cellRow)
            PackLine(picture, 8 * cellRow + line, polarity, data);
}

// Four pixels a byte, each in the lower bit of its 2-bit field (bits 6, 4, 2, 0 from the
// left); the upper bits stay 0.
void PackTwoBitFields(const TQBitmap& picture, OneBitPolarity polarity,
                      std::vector<std::uint8_t>& data) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); x += 4) {
            int byte = 0;
            for (int k = 0; k < 4; ++k)
                byte |= OneBitOf(picture.GetPixelClamped(x + k, y), polarity) << (6 - 2 * k);
            data.push_back(static_cast<std::uint8_t>(byte));
        }
    }
}

// The brush format decides by the red byte itself rather than its lowest bit.
void PackBytePerPixel(const TQBitmap& picture, std::vector<std::uint8_t>& data) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            data.push_back(RedOf(picture.GetPixel(x, y)) >= 128 ? 1 : 0);
}

void PackDigits(const TQBitmap& picture, OneBitPolarity polarity, std::vector<std::uint8_t>& data) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            data.push_back(
                static_cast<std::uint8_t>('0' + OneBitOf(picture.GetPixel(x, y), polarity)));
}

// A row that is all black or all white by its red byte is stored as one flag byte.
void PackRowRecords(const TQBitmap& picture, OneBitPolarity polarity,
                    std::vector<std::uint8_t>& data) {
    constexpr std::uint8_t kMixedRow = 0, kBlackRow = 1, kWhiteRow = 2;
    for (int y = 0; y < picture.Height(); ++y) {
        const int red = RedOf(picture.GetPixel(0, y));
        bool uniform = true;
        for (int x = 1; x < picture.Width() && uniform; ++x)
            uniform = RedOf(picture.GetPixel(x, y)) == red;
        if (uniform && red == 0) {
            data.push_back(kBlackRow);
        } else if (uniform && red == 255) {
            data.push_back(kWhiteRow);
        } else {
            data.push_back(kMixedRow);
            PackLine(picture, y, polarity, data);
        }
    }
}

// "0xHH" values separated by ", ", with a line end after every eighth value of the file.
void PackCSourceText(const TQBitmap& picture, OneBitPolarity polarity,
                     std::vector<std::uint8_t>& data) {
    const long count = long(BytesPerRow(picture.Width())) * picture.Height();
    long written = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int column = 0; column < BytesPerRow(picture.Width()); ++column) {
            static constexpr char kHexDigits[] = "0123456789ABCDEF";
            const std::uint8_t value = PackEight(picture, 8 * column, y, polarity, true);
            data.insert(data.end(), {'0', 'x', std::uint8_t(kHexDigits[value >> 4]),
                                     std::uint8_t(kHexDigits[value & 15])});
            ++written;
            if (written < count) data.insert(data.end(), {',', ' '});
            if (written % 8 == 0) data.insert(data.end(), {'\r', '\n'});
        }
    }
}

}  // namespace

void PackOneBitPixels(const TQBitmap& picture, OneBitPolarity polarity, OneBitPacking packing,
                      std::vector<std::uint8_t>& data) {
    switch (packing) {
        case OneBitPacking::Linear:
            return PackLinear(picture, polarity, data);
        case OneBitPacking::Cells:
            return PackCells(picture, polarity, data);
        case OneBitPacking::LineGroups:
            return PackLineGroups(picture, polarity, data);
        case OneBitPacking::TwoBitFields:
            return PackTwoBitFields(picture, polarity, data);
        case OneBitPacking::BytePerPixel:
            return PackBytePerPixel(picture, data);
        case OneBitPacking::DigitPerPixel:
            return PackDigits(picture, polarity, data);
        case OneBitPacking::RowRecords:
            return PackRowRecords(picture, polarity, data);
        case OneBitPacking::CSourceText:
            return PackCSourceText(picture, polarity, data);
    }
}
