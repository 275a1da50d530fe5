/*
 * Turns a PixelView into the raw byte layouts of the colour writers, all written through
 * BatchedBytes. EncodeRecords picks a fixed-size record per pixel and hands its encoder to
 * EncodeRecordRows. That function walks rows in the chosen order, in pieces of at most
 * kPixelsPerPiece pixels, reserving room with Space and claiming it with Advance. The other
 * encoders write gray nibbles, colour planes or per-row codes the same way. None of them flushes;
 * the caller calls Flush once at the end. Multi-byte words go low byte first unless stated.
 */
#include "writers/colour/binary_layouts.h"

#include <algorithm>

namespace {

const TPixel* RowInOrder(PixelView picture, int index, ColourRowOrder order) {
    // BottomFirst counts from the last row: with height 3, index 0 reads row 2.
    return picture.Row(order == ColourRowOrder::TopFirst ? index : picture.height - 1 - index);
}

// Calls encode(pixel, destination) for every pixel, `Size` bytes a record.
template <std::size_t Size, typename Encode>
void EncodeRecordRows(PixelView picture, ColourRowOrder order, BatchedBytes& out, Encode encode) {
    for (int i = 0; i < picture.height; ++i) {
        const TPixel* row = RowInOrder(picture, i, order);
        for (int start = 0; start < picture.width; start += kPixelsPerPiece) {
            // A 10000-pixel row is done as pieces of 4096, 4096 and 1808.
            const int count = std::min(kPixelsPerPiece, picture.width - start);
            // Space may hand earlier bytes to the sink, so the pointer is taken only after the
            // call and filled before Advance claims exactly that many bytes.
            std::uint8_t* destination = out.Space(std::size_t(count) * Size);
            for (int x = start; x < start + count; ++x, destination += Size)
                encode(row[x], destination);
            out.Advance(std::size_t(count) * Size);
        }
    }
}

void PutWord(std::uint8_t* destination, unsigned value) {
    destination[0] = std::uint8_t(value);
    destination[1] = std::uint8_t(value >> 8);
}

// The three top-bit fields of a 16-bit high-colour word, the first channel highest.
unsigned Word565(unsigned high, unsigned green, unsigned low) {
    // Keeps the top 5, 6 and 5 bits: white (255, 255, 255) gives 31 << 11 | 63 << 5 | 31 = 0xFFFF.
    return (high >> 3) << 11 | (green >> 2) << 5 | low >> 3;
}

// One byte of every pixel of a row from the left: the byte that `shift` selects.
void PutChannel(const TPixel* row, int width, int shift, BatchedBytes& out) {
    for (int start = 0; start < width; start += kPixelsPerPiece) {
        const int count = std::min(kPixelsPerPiece, width - start);
        std::uint8_t* destination = out.Space(std::size_t(count));
        // Each byte is the pixel shifted down by `shift` and cut to 8 bits.
        for (int x = 0; x < count; ++x) destination[x] = std::uint8_t(row[start + x] >> shift);
        out.Advance(std::size_t(count));
    }
}

constexpr int kRedShift = 16, kGreenShift = 8, kBlueShift = 0;

}  // namespace

// The bytes each record takes per pixel, matching the Size that EncodeRecords uses for it.
int RecordSize(PixelRecord record) {
    switch (record) {
        case PixelRecord::NoRecord:
            return 0;
        case PixelRecord::GrayByte:
        case PixelRecord::InvertedGrayByte:
        case PixelRecord::Byte233:
            return 1;
        case PixelRecord::Word565:
        case PixelRecord::Word565BigEndian:
        case PixelRecord::Word565BlueHigh:
            return 2;
        case PixelRecord::Rgb:
        case PixelRecord::Bgr:
        case PixelRecord::SixBitRgb:
            return 3;
        case PixelRecord::Bgr0:
        case PixelRecord::AlphaRgb:
        case PixelRecord::Bgra:
        case PixelRecord::Rgba:
        case PixelRecord::RgbShared128:
            return 4;
        case PixelRecord::Rgba16:
            return 8;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

void EncodeRecords(PixelView picture, PixelRecord record, ColourRowOrder order, BatchedBytes& out) {
    // The record size is a template argument, so each case calls rows.operator()<N> with a
    // compile-time size.
    const auto rows = [&]<std::size_t Size>(auto encode) {
        EncodeRecordRows<Size>(picture, order, out, encode);
    };
    switch (record) {
        case PixelRecord::NoRecord:
            return;
        case PixelRecord::GrayByte:
            // Only the red channel is stored.
            return rows.operator()<1>([](TPixel p, std::uint8_t* d) { d[0] = RedOf(p); });
        case PixelRecord::InvertedGrayByte:
            return rows.operator()<1>(
                [](TPixel p, std::uint8_t* d) { d[0] = std::uint8_t(255 - RedOf(p)); });
        case PixelRecord::Rgb:
            return rows.operator()<3>([](TPixel p, std::uint8_t* d) {
                d[0] = RedOf(p);
                d[1] = GreenOf(p);
                d[2] = BlueOf(p);
            });
        case PixelRecord::Bgr:
            return rows.operator()<3>([](TPixel p, std::uint8_t* d) {
                d[0] = BlueOf(p);
                d[1] = GreenOf(p);
                d[2] = RedOf(p);
            });
        case PixelRecord::SixBitRgb:
            return rows.operator()<3>([](TPixel p, std::uint8_t* d) {
                d[0] = RedOf(p) >> 2;
                d[1] = GreenOf(p) >> 2;
                d[2] = BlueOf(p) >> 2;
            });
        case PixelRecord::Bgr0:
            return rows.operator()<4>([](TPixel p, std::uint8_t* d) {
                d[0] = BlueOf(p);
                d[1] = GreenOf(p);
                d[2] = RedOf(p);
                d[3] = 0;
            });
        case PixelRecord::AlphaRgb:
            return rows.operator()<4>([](TPixel p, std::uint8_t* d) {
                d[0] = AlphaOf(p);
                d[1] = RedOf(p);
                d[2] = GreenOf(p);
                d[3] = BlueOf(p);
            });
        case PixelRecord::Bgra:
            return rows.operator()<4>([](TPixel p, std::uint8_t* d) {
                d[0] = BlueOf(p);
                d[1] = GreenOf(p);
                d[2] = RedOf(p);
                d[3] = AlphaOf(p);
            });
        case PixelRecord::Rgba:
            return rows.operator()<4>([](TPixel p, std::uint8_t* d) {
                d[0] = RedOf(p);
                d[1] = GreenOf(p);
                d[2] = BlueOf(p);
                d[3] = AlphaOf(p);
            });
        case PixelRecord::Rgba16:
            return rows.operator()<8>([](TPixel p, std::uint8_t* d) {
                // Each 8-bit channel becomes the high byte of a 16-bit word: 255 becomes 0xFF00,
                // written 00 FF.
                PutWord(d, unsigned(RedOf(p)) << 8);
                PutWord(d + 2, unsigned(GreenOf(p)) << 8);
                PutWord(d + 4, unsigned(BlueOf(p)) << 8);
                PutWord(d + 6, unsigned(AlphaOf(p)) << 8);
            });
        case PixelRecord::RgbShared128:
            return rows.operator()<4>([](TPixel p, std::uint8_t* d) {
                d[0] = RedOf(p);
                d[1] = GreenOf(p);
                d[2] = BlueOf(p);
                // The fourth byte is always 0x80, whatever the pixel.
                d[3] = 0x80;
            });
        case PixelRecord::Word565:
            return rows.operator()<2>([](TPixel p, std::uint8_t* d) {
                PutWord(d, Word565(RedOf(p), GreenOf(p), BlueOf(p)));
            });
        case PixelRecord::Word565BigEndian:
            return rows.operator()<2>([](TPixel p, std::uint8_t* d) {
                const unsigned word = Word565(RedOf(p), GreenOf(p), BlueOf(p));
                // The same word as Word565, high byte first.
                d[0] = std::uint8_t(word >> 8);
                d[1] = std::uint8_t(word);
            });
        case PixelRecord::Byte233:
            return rows.operator()<1>([](TPixel p, std::uint8_t* d) {
                // Blue's top 3 bits go to bits 7-5, green's top 3 to bits 4-2 and red's top 2 to
                // bits 1-0: pure red (255, 0, 0) gives 0x03.
                d[0] = std::uint8_t((BlueOf(p) >> 5) << 5 | (GreenOf(p) >> 5) << 2 | RedOf(p) >> 6);
            });
        case PixelRecord::Word565BlueHigh:
            return rows.operator()<2>([](TPixel p, std::uint8_t* d) {
                // Blue and red swap places, so blue takes the high five bits.
                PutWord(d, Word565(BlueOf(p), GreenOf(p), RedOf(p)));
            });
    }
}

void EncodeGrayNibbles(PixelView picture, BatchedBytes& out) {
    // Two pixels a byte, rounded up: a width of 5 takes 3 bytes, and the last byte's low nibble is
    // 0.
    const std::size_t rowBytes = (std::size_t(picture.width) + 1) / 2;
    for (int y = 0; y < picture.height; ++y) {
        const TPixel* row = picture.Row(y);
        std::uint8_t* destination = out.Space(rowBytes);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int x = int(2 * i);
            const int right = x + 1 < picture.width ? RedOf(row[x + 1]) / 16 : 0;
            // The left pixel's red sits in the high nibble: reds 200 and 37 give 12 * 16 + 2 =
            // 0xC2.
            destination[i] = std::uint8_t(RedOf(row[x]) / 16 * 16 + right);
        }
        out.Advance(rowBytes);
    }
}

void EncodeImagePlanes(PixelView picture, BatchedBytes& out) {
    // Every row of the first channel, then every row of the second, then every row of the third.
    for (const int shift : {kRedShift, kGreenShift, kBlueShift})
        for (int y = 0; y < picture.height; ++y)
            PutChannel(picture.Row(y), picture.width, shift, out);
}

void EncodeRowPlanes(PixelView picture, bool numbered, BatchedBytes& out) {
    for (int y = 0; y < picture.height; ++y) {
        for (const int shift : {kRedShift, kGreenShift, kBlueShift})
            PutChannel(picture.Row(y), picture.width, shift, out);
        // A little-endian row number follows each row but the last: height 3 gives the words 1 and
        // 2.
        if (numbered && y + 1 < picture.height) {
            PutWord(out.Space(2), unsigned(y + 1));
            out.Advance(2);
        }
    }
}

void EncodeRowCodes(PixelView picture, BatchedBytes& out) {
    if (picture.width == 0) return;  // rows without pixels have no colour to code
    for (int y = 0; y < picture.height; ++y) {
        const TPixel* row = picture.Row(y);
        const TPixel first = row[0];
        const bool uniform =
            std::all_of(row, row + picture.width, [first](TPixel p) { return p == first; });
        // A mixed row is code 0x05 followed by an RGB triple for each pixel.
        if (!uniform) {
            out.Put(0x05);
            EncodeRecords(PixelView(row, picture.width, 1), PixelRecord::Rgb,
                          ColourRowOrder::TopFirst, out);
            continue;
        }
        const std::uint8_t r = RedOf(first), g = GreenOf(first), b = BlueOf(first);
        // A uniform gray row is 0x01 for black, 0x02 for white or 0x03 plus its level; any other
        // uniform colour is 0x04 and its three channels.
        if (r == g && g == b) {
            if (r == 0) {
                out.Put(0x01);
            } else if (r == 255) {
                out.Put(0x02);
            } else {
                out.Put(0x03);
                out.Put(r);
            }
        } else {
            for (const std::uint8_t byte : {std::uint8_t(0x04), r, g, b}) out.Put(byte);
        }
    }
}
