/*
 * Packs the pixels of a picture already reduced to black and white into the byte layouts of the
 * one-bit formats, appending to the caller's byte vector. PackOneBitPixels picks one packer by the
 * packing kind. Most packers size their whole stretch up front with Extend and then write through
 * a pointer, while the row records and the C text grow the vector as they go. A pixel's bit comes
 * from OneBitOf with the format's polarity, except in the byte-per-pixel layout. The last partial
 * byte repeats the rightmost pixel, and the cell layouts repeat the last row to fill a partial
 * cell.
 */
#include "writers/one_bit/packing.h"

#include <algorithm>

namespace {

// Rounds up to whole bytes: width 8 gives 1 byte, width 9 gives 2.
int BytesPerRow(int width) {
    return (width + 7) / 8;
}

// Row y of the picture; rows below the last repeat it, as clamped coordinates would.
const TPixel* RowAt(const TQBitmap& picture, int y) {
    return picture.ScanLine(std::min(y, picture.Height() - 1));
}

// The stored bits of a whole row, 8 pixels a byte with the leftmost in bit 7 (in bit 0 when
// `leftmostLow`), into out[0 .. BytesPerRow(width)). Past the row's end the rightmost pixel
// repeats.
void PackRowBits(const TPixel* row, int width, OneBitPolarity polarity, std::uint8_t* out,
                 bool leftmostLow = false) {
    const int columns = BytesPerRow(width);
    for (int column = 0; column < columns; ++column) {
        const int x = 8 * column;
        const TPixel* eight = row + x;
        int byte = 0;
        // Whole bytes read their eight pixels directly; only a last, partial byte clamps each x.
        // For width 10, column 1 covers x 8 to 15, and pixels 10 to 15 all read x 9.
        if (x + 8 <= width) {
            for (int i = 0; i < 8; ++i)
                byte |= OneBitOf(eight[i], polarity) << (leftmostLow ? i : 7 - i);
        } else {
            for (int i = 0; i < 8; ++i)
                byte |= OneBitOf(row[std::min(x + i, width - 1)], polarity)
                        << (leftmostLow ? i : 7 - i);
        }
        out[column] = static_cast<std::uint8_t>(byte);
    }
}

// Makes room for `count` more bytes at the end of `data` and returns where they start.
std::uint8_t* Extend(std::vector<std::uint8_t>& data, std::size_t count) {
    const std::size_t at = data.size();
    // resize zero-fills the new bytes; the returned pointer is only good until data grows again,
    // so each caller writes through it before extending further.
    data.resize(at + count);
    return data.data() + at;
}

void PackLinear(const TQBitmap& picture, OneBitPolarity polarity, std::vector<std::uint8_t>& data) {
    const std::size_t rowBytes = std::size_t(BytesPerRow(picture.Width()));
    // One Extend covers every row, and out steps rowBytes per row.
    std::uint8_t* out = Extend(data, rowBytes * std::size_t(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y, out += rowBytes)
        PackRowBits(picture.ScanLine(y), picture.Width(), polarity, out);
}

void PackCells(const TQBitmap& picture, OneBitPolarity polarity, std::vector<std::uint8_t>& data) {
    const int columns = BytesPerRow(picture.Width());
    const int cellRows = (picture.Height() + 7) / 8;
    // Holds the eight packed lines of one row of cells, line after line, so the loop below can
    // read them cell by cell.
    std::vector<std::uint8_t> lines(8 * std::size_t(columns));
    std::uint8_t* out = Extend(data, lines.size() * std::size_t(cellRows));
    for (int cellRow = 0; cellRow < cellRows; ++cellRow) {
        for (int line = 0; line < 8; ++line)
            PackRowBits(RowAt(picture, 8 * cellRow + line), picture.Width(), polarity,
                        &lines[std::size_t(line) * std::size_t(columns)]);
        for (int column = 0; column < columns; ++column)
            for (int line = 0; line < 8; ++line)
                *out++ = lines[std::size_t(line) * std::size_t(columns) + std::size_t(column)];
    }
}

void PackLineGroups(const TQBitmap& picture, OneBitPolarity polarity,
                    std::vector<std::uint8_t>& data) {
    const std::size_t rowBytes = std::size_t(BytesPerRow(picture.Width()));
    const int cellRows = (picture.Height() + 7) / 8;
    std::uint8_t* out = Extend(data, rowBytes * 8 * std::size_t(cellRows));
    for (int line = 0; line < 8; ++line)
        for (int cellRow = 0; cellRow < cellRows; ++cellRow, out += rowBytes)
            PackRowBits(RowAt(picture, 8 * cellRow + line), picture.Width(), polarity, out);
}

// Four pixels a byte, each in the lower bit of its 2-bit field (bits 6, 4, 2, 0 from the
// left); the upper bits stay 0.
void PackTwoBitFields(const TQBitmap& picture, OneBitPolarity polarity,
                      std::vector<std::uint8_t>& data) {
    const int width = picture.Width();
    // Four pixels a byte, rounded up: a width of 160 gives 40 bytes a row.
    const std::size_t rowBytes = std::size_t(width + 3) / 4;
    std::uint8_t* out = Extend(data, rowBytes * std::size_t(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) {
        const TPixel* row = picture.ScanLine(y);
        for (int x = 0; x < width; x += 4) {
            int byte = 0;
            // The shift 6 - 2k puts pixel k in bit 6, 4, 2 or 0, and x is clamped as in
            // PackRowBits.
            for (int k = 0; k < 4; ++k)
                byte |= OneBitOf(row[std::min(x + k, width - 1)], polarity) << (6 - 2 * k);
            *out++ = static_cast<std::uint8_t>(byte);
        }
    }
}

// The brush format decides by the red byte itself rather than its lowest bit.
void PackBytePerPixel(const TQBitmap& picture, std::vector<std::uint8_t>& data) {
    std::uint8_t* out = Extend(data, picture.PixelCount());
    for (int y = 0; y < picture.Height(); ++y) {
        const TPixel* row = picture.ScanLine(y);
        // Gives 1 or 0 whatever the polarity, which this packer is never given.
        for (int x = 0; x < picture.Width(); ++x) *out++ = RedOf(row[x]) >= 128 ? 1 : 0;
    }
}

void PackDigits(const TQBitmap& picture, OneBitPolarity polarity, std::vector<std::uint8_t>& data) {
    std::uint8_t* out = Extend(data, picture.PixelCount());
    for (int y = 0; y < picture.Height(); ++y) {
        const TPixel* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x)
            *out++ = static_cast<std::uint8_t>('0' + OneBitOf(row[x], polarity));
    }
}

// A row that is all black or all white by its red byte is stored as one flag byte.
void PackRowRecords(const TQBitmap& picture, OneBitPolarity polarity,
                    std::vector<std::uint8_t>& data) {
    constexpr std::uint8_t kMixedRow = 0, kBlackRow = 1, kWhiteRow = 2;
    const std::size_t rowBytes = std::size_t(BytesPerRow(picture.Width()));
    for (int y = 0; y < picture.Height(); ++y) {
        const TPixel* row = picture.ScanLine(y);
        // An empty row takes red 0, and all_of over no pixels is true, so it becomes a black-row
        // flag.
        const int red = picture.Width() > 0 ? RedOf(row[0]) : 0;
        const bool uniform =
            std::all_of(row, row + picture.Width(), [red](TPixel p) { return RedOf(p) == red; });
        if (uniform && red == 0) {
            data.push_back(kBlackRow);
        } else if (uniform && red == 255) {
            data.push_back(kWhiteRow);
        } else {
            data.push_back(kMixedRow);
            // Extend runs after the flag is pushed, so the packed row's rowBytes bytes follow its
            // flag.
            PackRowBits(row, picture.Width(), polarity, Extend(data, rowBytes));
        }
    }
}

// "0xHH" values separated by ", ", with a line end after every eighth value of the file.
void PackCSourceText(const TQBitmap& picture, OneBitPolarity polarity,
                     std::vector<std::uint8_t>& data) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    const int columns = BytesPerRow(picture.Width());
    // The total count of values lets the last one go without a ", " separator.
    const long count = long(columns) * picture.Height();
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(columns));
    data.reserve(data.size() + std::size_t(count) * 7);
    long written = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        // Passes leftmostLow as true, so the leftmost pixel lands in bit 0.
        PackRowBits(picture.ScanLine(y), picture.Width(), polarity, packed.data(), true);
        for (const std::uint8_t value : packed) {
            data.insert(data.end(), {'0', 'x', std::uint8_t(kHexDigits[value >> 4]),
                                     std::uint8_t(kHexDigits[value & 15])});
            ++written;
            if (written < count) data.insert(data.end(), {',', ' '});
            // Line ends count values across the whole picture, not per row. When count is a
            // multiple of 8, the last value gets a line end here as well as the trailer's own.
            if (written % 8 == 0) data.insert(data.end(), {'\r', '\n'});
        }
    }
}

}  // namespace

void PackOneBitPixels(const TQBitmap& picture, OneBitPolarity polarity, OneBitPacking packing,
                      std::vector<std::uint8_t>& data) {
    // Appends only the pixel data, after whatever data already holds.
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
