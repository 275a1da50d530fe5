/*
 * Builds the byte-exact files the one-bit writers are expected to produce, so tests can compare
 * them with what the writers actually emit. Small byte helpers (`Hex`, `Repeat`, `Text`,
 * `operator+`) assemble headers and trailers for a static table of format descriptions.
 * `ModelData` places each pixel's bit according to the format's layout and polarity, and
 * `ModelFile` wraps that data in the format's header and trailer. `WriteWithKey` runs the real
 * writer for a key into an in-memory file, giving the other side of the comparison.
 */
#include "tests/writers/one_bit/reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/qfile.h"
#include "writers/writer_table.h"

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Takes two hex digits every three characters without checking the separator, so "00 18 0E" gives
// 00, 18, 0E; a lone trailing character is dropped because `at + 1` must stay inside the text.
Bytes Hex(std::string_view text) {
    Bytes bytes;
    for (std::size_t at = 0; at + 1 < text.size(); at += 3)
        bytes.push_back(std::uint8_t(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)));
    return bytes;
}

Bytes Repeat(int count, std::uint8_t value) {
    return Bytes(std::size_t(count), value);
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// White pixels become opaque white (FFFFFFFF), all others opaque black (FF000000).
TBitmap32 ToBitmap(const BitPicture& picture) {
    TBitmap32 bitmap(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            bitmap.ScanLine(y)[x] = picture.White(x, y) ? 0xFFFFFFFFu : 0xFF000000u;
    return bitmap;
}

// Only bit 0 of the red byte decides, so any odd red value counts as white.
BitPicture FromReduced(const TQBitmap& raster) {
    return MakeBitPicture(raster.Width(), raster.Height(),
                          [&](int x, int y) { return (RedOf(raster.GetPixel(x, y)) & 1) != 0; });
}

namespace {

Bytes NoHeader(int, int) {
    return {};
}

// Little-endian, low byte first: 648 gives 88 02. Values above FFFF lose their high bits.
Bytes Word(int value) {
    return {std::uint8_t(value & 0xFF), std::uint8_t(value >> 8)};
}

// Two zero bytes whatever the picture size.
Bytes LoadAddress(int, int) {
    return Hex("00 00");
}

}  // namespace

const std::vector<ModelFormat>& ModelFormats() {
    using enum ModelLayout;
    // Built once on first call. Fields in order are: key, width, height, blackIsOne, layout,
    // header, trailer, fileSize and the optional thresholds flag. A fixed `fileSize` is header +
    // data + trailer; for GP, 320 × 192 / 8 = 7680 data bytes plus the 10-byte header gives 7690.
    static const std::vector<ModelFormat> formats = {
        {"PBM",
         0,
         0,
         true,
         Linear,
         [](int w, int h) {
             return Text("P4\r" + std::to_string(w) + " " + std::to_string(h) + "\r");
         },
         {},
         0},
        {"DRG", 320, 160, false, Linear, NoHeader, {}, 6400},
        {"DOO", 640, 400, true, Linear, NoHeader, {}, 32000},
        {"CUT", 96, 99, false, Linear, NoHeader, {}, 1188},
        {"GP", 320, 192, true, Linear, [](int, int) { return Hex("08") + Repeat(9, 0); }, {}, 7690},
        {"DA4", 640, 800, true, Linear, NoHeader, {}, 64000},
        {"PI3",
         640,
         400,
         true,
         Linear,
         [](int, int) { return Hex("00 02") + Repeat(32, 0); },
         {},
         32034},
        {"KFX", 56, 60, false, Linear, NoHeader, {}, 420},
        {"GFB",
         640,
         400,
         true,
         Linear,
         [](int, int) { return Text("GF25") + Repeat(20, 0); },
         {},
         32024},
        {"MAX", 256, 192, false, Linear, [](int, int) { return Hex("00 18 00 0E 00"); },
         Repeat(5, 0), 6154},
        {"P41", 256, 192, false, Linear, [](int, int) { return Hex("00 18 01 0E 00"); },
         Hex("00 FF 00 00 AD FB"), 6155},
        {"PSC", 640, 400, true, Linear,
         [](int, int) { return Text("tm89PS") + Hex("00 CB 02 01 02 7F 01 8F 63"); }, Hex("FF"),
         32016},
        {"VBM",
         0,
         0,
         true,
         Linear,
         [](int w, int h) {
             // Width and height go high byte first here, unlike `Word`.
             return Text("BM") + Hex("CB 01") +
                    Bytes{std::uint8_t(w >> 8), std::uint8_t(w), std::uint8_t(h >> 8),
                          std::uint8_t(h)};
         },
         {},
         0},
        {"GHG", 320, 200, true, Linear, [](int, int) { return Hex("3E 01 C8"); }, {}, 8003},
        {"MBG", 512, 256, false, Linear, NoHeader, {}, 16384},
        {"PSA", 88, 52, true, Linear, [](int, int) { return Hex("A0 00"); }, {}, 574},
        {"PSB", 48, 45, true, Linear, [](int, int) { return Hex("58 00"); }, {}, 272},
        {"NLM",
         248,
         248,
         true,
         Linear,
         [](int, int) { return Text("NLM ") + Hex("00 00 00 F8 F8 00"); },
         {},
         7698},
        {"OTB", 248, 248, true, Linear, [](int, int) { return Hex("00 F8 F8 01"); }, {}, 7692},
        {"MON", 320, 200, true, Cells, LoadAddress, {}, 8002},
        {"FGS", 320, 200, false, Cells, LoadAddress, {}, 8002},
        {"GCD", 320, 200, true, Cells, LoadAddress, {}, 8002},
        {"GIH", 320, 200, true, Cells, LoadAddress, {}, 8002},
        {"HBM", 320, 200, true, Cells, LoadAddress, {}, 8002},
        {"HIR", 320, 200, true, Cells, LoadAddress, {}, 8002},
        {"IPH", 320, 200, true, Cells, LoadAddress, Repeat(1000, 1), 9002},
        {"ISH", 320, 200, true, Cells, LoadAddress, Repeat(192, 0) + Repeat(1000, 1), 9194},
        {"HED", 320, 200, true, Cells, LoadAddress,
         Repeat(192, 0) + Repeat(1000, 1) + Repeat(24, 0), 9218},
        {"DD", 320, 200, true, Cells,
         [](int, int) { return Hex("00 00") + Repeat(1000, 1) + Repeat(24, 0); }, Repeat(192, 0),
         9218},
        {"PG", 640, 400, true, Cells, [](int, int) { return Text("G"); }, {}, 32001},
        {"BB4", 320, 256, false, Cells, NoHeader, {}, 10240},
        {"HGB", 512, 256, false, LineGroups, NoHeader, {}, 16384},
        {"SKP", 160, 192, false, TwoBitFields, NoHeader, {}, 7680},
        {"BRU", 8, 8, false, BytePerPixel, NoHeader, {}, 64},
        {"NGG",
         648,
         480,
         true,
         Digits,
         [](int, int) {
             // The header is 3 + 1 + 6 × 2 = 16 bytes; with one digit per pixel (648 × 480 =
             // 311040), the file is 311056.
             return Text("NGG") + Hex("00") + Word(1) + Word(648) + Word(480) + Word(1) + Word(1) +
                    Word(0);
         },
         {},
         311056},
        {"NOL",
         648,
         480,
         false,
         Digits,
         [](int, int) {
             // The header is 3 + 1 + 8 × 2 = 20 bytes, so the file is 311040 + 20 = 311060.
             return Text("NOL") + Hex("00") + Word(0) + Word(0) + Word(0) + Word(648) + Word(480) +
                    Word(0) + Word(0) + Word(0);
         },
         {},
         311060},
        {"SIF",
         0,
         0,
         false,
         Records,
         [](int w, int h) { return Text("***Scanned*Image*Format***") + Word(w) + Word(h); },
         {},
         0,
         true},
        {"XBM", 0, 0, true, CText,
         [](int w, int h) {
             return Text("#define kez_width " + std::to_string(w) + "\r\n#define kez_height " +
                         std::to_string(h) + "\r\nstatic char kez_bits[] = {\r\n");
         },
         Text("\r\n};"), 0},
    };
    return formats;
}

const ModelFormat& ModelFormatFor(std::string_view key) {
    for (const ModelFormat& format : ModelFormats())
        if (key == format.key) return format;
    // An unknown key throws rather than returning a default format.
    throw std::out_of_range("no model for " + std::string(key));
}

namespace {

// The stored bit of pixel (x, y); columns right of the picture repeat its last column.
int StoredBit(const ModelFormat& format, const BitPicture& picture, int x, int y) {
    // `RowBytes` pads each row to whole bytes. For width 37 it fills 40 positions, and x = 37..39
    // repeat column 36.
    const bool white = picture.White(std::min(x, picture.width - 1), y);
    // With `blackIsOne`, black is stored as 1 and white as 0; otherwise white is 1.
    return white != format.blackIsOne ? 1 : 0;
}

int BytesPerRow(const BitPicture& picture) {
    return (picture.width + 7) / 8;
}

// Sets bit `bit` of data[offset] when the pixel's stored bit is 1.
void Place(Bytes& data, std::size_t offset, int bit, int value) {
    // `at` throws when the offset is past the buffer. A 0 value leaves the bit as it is, so
    // buffers must start zeroed.
    if (value) data.at(offset) |= std::uint8_t(1 << bit);
}

// The row's bytes, leftmost pixel in bit 7 (bit 0 when `leftmostLow`).
Bytes RowBytes(const ModelFormat& format, const BitPicture& picture, int y,
               bool leftmostLow = false) {
    Bytes row(std::size_t(BytesPerRow(picture)), 0);
    for (int x = 0; x < 8 * BytesPerRow(picture); ++x)
        Place(row, std::size_t(x / 8), leftmostLow ? x % 8 : 7 - x % 8,
              StoredBit(format, picture, x, y));
    return row;
}

}  // namespace

Bytes ModelData(const ModelFormat& format, const BitPicture& picture) {
    const int w = picture.width, h = picture.height;
    const std::size_t pixels = std::size_t(w) * std::size_t(h);
    Bytes data;
    switch (format.layout) {
        case ModelLayout::Linear:
            // Rows are simply concatenated, each padded to whole bytes.
            for (int y = 0; y < h; ++y) data = data + RowBytes(format, picture, y);
            break;
        case ModelLayout::Cells:
            // Pixels are grouped in 8 × 8 cells of eight bytes, one byte per cell row, with cells
            // running across and then down. For w = 320, pixel (9, 10) goes to byte (1 × 40 + 1) ×
            // 8 + 2 = 330, bit 6.
            data.assign(pixels / 8, 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    Place(data, std::size_t(((y / 8) * (w / 8) + x / 8) * 8 + y % 8), 7 - x % 8,
                          StoredBit(format, picture, x, y));
            break;
        case ModelLayout::LineGroups:
            // All rows with y % 8 == 0 come first, then those with y % 8 == 1, and so on. For 512
            // × 256, row 9 starts at ((1 × 32) + 1) × 64 = byte 2112.
            data.assign(pixels / 8, 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    Place(data, std::size_t(((y % 8) * (h / 8) + y / 8) * (w / 8) + x / 8),
                          7 - x % 8, StoredBit(format, picture, x, y));
            break;
        case ModelLayout::TwoBitFields:
            // Four pixels share a byte, two bits each. The stored bit sets the low bit of its pair
            // (bit 6, 4, 2 or 0), so a set pixel becomes pair value 01. 160 × 192 / 4 = 7680
            // bytes.
            data.assign(pixels / 4, 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    Place(data, std::size_t(y * (w / 4) + x / 4), 6 - 2 * (x % 4),
                          StoredBit(format, picture, x, y));
            break;
        case ModelLayout::BytePerPixel:
        case ModelLayout::Digits:
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    data.push_back(std::uint8_t((format.layout == ModelLayout::Digits ? '0' : 0) +
                                                StoredBit(format, picture, x, y)));
            break;
        case ModelLayout::Records:
            // Each row is one tag byte: 1 when it has no white pixel, 2 when it is all white,
            // otherwise 0 followed by the packed row. The tags follow the pixels' colours, not
            // `blackIsOne`.
            for (int y = 0; y < h; ++y) {
                int whites = 0;
                for (int x = 0; x < w; ++x) whites += picture.White(x, y);
                if (whites == 0)
                    data.push_back(1);
                else if (whites == w)
                    data.push_back(2);
                else
                    data = data + Bytes{0} + RowBytes(format, picture, y);
            }
            break;
        case ModelLayout::CText: {
            Bytes values;
            // Leftmost pixel is in bit 0. Values are written as "0xNN" separated by ", ", with
            // CRLF after every eighth value; the last value has no comma.
            for (int y = 0; y < h; ++y) values = values + RowBytes(format, picture, y, true);
            std::string text;
            for (std::size_t n = 1; n <= values.size(); ++n) {
                char value[8];
                std::snprintf(value, sizeof value, "0x%02X", unsigned(values[n - 1]) & 0xFFu);
                text += value;
                if (n < values.size()) text += ", ";
                if (n % 8 == 0) text += "\r\n";
            }
            data = Text(text);
            break;
        }
    }
    // Pagefox data never holds 9B.
    if (std::string_view(format.key) == "PG") std::replace(data.begin(), data.end(), 0x9B, 0x9A);
    return data;
}

Bytes ModelFile(const ModelFormat& format, const BitPicture& picture) {
    return format.header(picture.width, picture.height) + ModelData(format, picture) +
           format.trailer;
}

// A missing writer records a non-fatal failure and returns no bytes. Otherwise the writer fills an
// in-memory file, whose bytes are copied out.
Bytes WriteWithKey(const std::string& key, const TBitmap32& bitmap) {
    const WriterFunction writer = FindWriter(key);
    if (!writer) {
        ADD_FAILURE() << "no writer for " << key;
        return {};
    }
    TQBitmap work;
    TQFile out(TQFile::kMemoryName, "w");
    writer(bitmap, work, out);
    return Bytes(out.Bytes().begin(), out.Bytes().end());
}
