/*
 * Reads the fixed-layout formats listed in kSimpleHeaderLayouts. ReadSimpleHeaderLayout checks the
 * magic text and has SizeOf read the width, height and data offset in the row's size coding. It
 * optionally demands an exact file size and asks RasterDescribable whether the file could hold
 * such a picture; only then does it size the image. DecodePixels then dispatches on the pixel
 * coding, either to DecodeUniform for codings with a fixed number of bytes a pixel, or to the
 * plane, flag-row and bit decoders. Each decoder stops at the end of the data.
 */
#include "readers/portable/simple_headers.h"

#include <cmath>

#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"
#include "readers/portable/header_text.h"

namespace {

using namespace portable;

// One entry of kMonoSizes: a file size in bytes and the width and height it stands for.
struct MonoSize {
    std::int64_t fileSize;
    int width, height;
};

// Screens of one bit a pixel, known by their size in bytes.
constexpr MonoSize kMonoSizes[] = {
    {8000, 320, 200},     {9600, 320, 240},     {32000, 640, 400},    {38400, 640, 480},
    {43200, 720, 480},    {60000, 800, 600},    {98304, 1024, 768},   {115200, 1280, 720},
    {153600, 1280, 960},  {163840, 1280, 1024}, {240000, 1600, 1200}, {259200, 1920, 1080},
    {288000, 1920, 1200},
};

// dataAt is the offset of the first pixel byte; it is 0 for layouts without a header.
struct PictureSize {
    std::int64_t width = 0, height = 0;
    std::size_t dataAt = 0;
};

PictureSize SizeOf(const SimpleHeaderLayout& layout, FileBytes bytes) {
    const std::size_t at = layout.magic.size();
    // string_view::substr throws when its start is past the end, so the start is clamped. A file
    // no longer than its magic gives empty text.
    const std::string_view text = AsText(bytes).substr(std::min(at, bytes.size()));
    switch (layout.size) {
        case SimpleSize::kWords:
            return {WordAt(bytes, at), WordAt(bytes, at + 2), at + 4};
        case SimpleSize::kWordsBigEndian:
            return {WordBEAt(bytes, at), WordBEAt(bytes, at + 2), at + 4};
        case SimpleSize::kDWords:
            return {DWordAt(bytes, at), DWordAt(bytes, at + 4), at + 8};
        case SimpleSize::kDWordsBigEndian:
            return {DWordBEAt(bytes, at), DWordBEAt(bytes, at + 4), at + 8};
        // For example, the magic "HEXMAP" followed by "00400030" gives 64 x 48, with the pixels at
        // offset 14.
        case SimpleSize::kHexText4:
            return {HexValue(text.substr(0, 4)),
                    HexValue(text.substr(std::min<std::size_t>(4, text.size()), 4)), at + 8};
        case SimpleSize::kDecimalText6:
            // The second field's start is clamped in the same way; the pixels start 12 characters
            // past the magic.
            return {DecimalValue(text.substr(0, 6)),
                    DecimalValue(text.substr(std::min<std::size_t>(6, text.size()), 6)), at + 12};
        case SimpleSize::kFixed:
            // Sized by the table row alone, so the pixels start at the first byte of the file.
            return {layout.fixedWidth, layout.fixedHeight, 0};
        case SimpleSize::kMonoFileSize: {
            const std::int64_t size = std::int64_t(bytes.size());
            for (const MonoSize& known : kMonoSizes)
                if (known.fileSize == size) return {known.width, known.height, 0};
            // A size not in the table gives k from its square root. For example, 100 bytes give
            // floor(sqrt(101.1)) = 10, so 40 x 80 pixels.
            const auto k = std::int64_t(std::floor(std::sqrt(double(size) + 1.1)));
            return {4 * k, 8 * k, 0};
        }
    }
    // Reached only for a value outside the enumerators, giving a zero size and offset.
    return {};
}

// Bytes a pixel takes where every pixel takes the same; 0 for the row-flag layouts.
std::int64_t PixelBytes(SimplePixels pixels) {
    // The exact-size check multiplies by this value; the rows that set exactSize all use kRgb, so
    // the 0 of the other layouts never enters that check.
    switch (pixels) {
        case SimplePixels::kByte233:
        case SimplePixels::kGrey:
            return 1;
        case SimplePixels::kWord565:
            return 2;
        case SimplePixels::kPlanes:
        case SimplePixels::kRgb:
            return 3;
        case SimplePixels::kBgra:
            return 4;
        case SimplePixels::kHexRgb:
        case SimplePixels::kPercentRgb:
            return 6;
        case SimplePixels::kRgba16:
            return 8;
        default:
            return 0;
    }
}

// How many pixels a byte of the file can give at most, for the plausibility of the size.
std::int64_t DensestPixelsPerByte(SimplePixels pixels, std::int64_t width) {
    // Sized by the file, k x k bytes give 4k x 8k pixels however few bytes there are.
    if (pixels == SimplePixels::kLsbFirstBits) return 64;
    // One flag byte fills a whole row, so a single byte can stand for width pixels.
    if (pixels == SimplePixels::kScannedRows || pixels == SimplePixels::kFastPaqRows)
        return width;  // a row can be one flag byte
    return 1;
}

std::uint8_t Scale(int value, int bits) {
    // Moves a field of `bits` bits to the top of the byte. For example, a 2-bit 3 becomes 192 and
    // a 5-bit 31 becomes 248.
    return std::uint8_t(value << (8 - bits));
}

// Two decimal characters, 0 to 99 parts of a hundred of full intensity.
std::uint8_t Percent(const std::uint8_t* p) {
    // For example, "50" gives 50 * 255 / 100 = 127, and "99" gives 252.
    return std::uint8_t(DecimalValue(AsText(FileBytes(p, 2))) * 255 / 100);
}

template <typename Convert>
void DecodeUniform(FileBytes data, std::size_t pixelBytes, TQBitmap& image, Convert convert) {
    // A trailing partial pixel is ignored, and pixels past the data keep what they held.
    const std::size_t count = std::min(image.PixelCount(), data.size() / pixelBytes);
    TPixel* pixels = image.Bits();
    const std::uint8_t* source = data.data();
    for (std::size_t i = 0; i < count; ++i, source += pixelBytes) pixels[i] = convert(source);
}

void DecodePlanes(FileBytes data, TQBitmap& image) {
    const std::size_t plane = image.PixelCount();
    // Each plane is as long as the picture, so nothing is decoded unless the data reaches into the
    // blue plane.
    if (data.size() <= 2 * plane) return;
    // The blue plane is the shortest one present, so it limits the count. For example, 4 pixels
    // and 10 bytes decode 2 pixels.
    const std::size_t count = std::min(plane, data.size() - 2 * plane);
    TPixel* pixels = image.Bits();
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = PackARGB(data[i], data[plane + i], data[2 * plane + i], 255);
}

void FillRow(TPixel* row, int width, TPixel value) {
    std::fill(row, row + width, value);
}

// Flags 1 and 2 fill a row black or white; any other is followed by the row's bits, most
// significant first, 1 white.
void DecodeScannedRows(FileBytes data, TQBitmap& image) {
    // Rows of bits are padded to whole bytes; for example, width 10 takes 2 bytes.
    const std::size_t rowBytes = (std::size_t(image.Width()) + 7) / 8;
    std::size_t at = 0;
    for (int y = 0; y < image.Height() && at < data.size(); ++y) {
        TPixel* row = image.ScanLine(y);
        const std::uint8_t flag = data[at++];
        if (flag == 1) {
            FillRow(row, image.Width(), kOpaqueBlack);
        } else if (flag == 2) {
            FillRow(row, image.Width(), kOpaqueWhite);
        } else {
            // A row cut short by the end of the data decodes only the bits present.
            const int count = int(std::min<std::size_t>(image.Width(), (data.size() - at) * 8));
            for (int x = 0; x < count; ++x)
                row[x] = (data[at + std::size_t(x >> 3)] >> (7 - (x & 7))) & 1 ? kOpaqueWhite
                                                                               : kOpaqueBlack;
            // The offset moves on by a full row even when the row was cut short, which then ends
            // the loop through its at < data.size() test.
            at += rowBytes;
        }
    }
}

// Flags 1 to 4 give a black, white, grey (one byte) or coloured (three bytes) row; any other
// is followed by the row's red, green, blue pixels.
void DecodeFastPaqRows(FileBytes data, TQBitmap& image) {
    std::size_t at = 0;
    for (int y = 0; y < image.Height() && at < data.size(); ++y) {
        TPixel* row = image.ScanLine(y);
        switch (data[at++]) {
            case 1:
                FillRow(row, image.Width(), kOpaqueBlack);
                break;
            case 2:
                FillRow(row, image.Width(), kOpaqueWhite);
                break;
            case 3:
                // A grey row needs one level byte after its flag, and a colour row needs three;
                // without them, reading stops.
                if (at + 1 > data.size()) return;
                FillRow(row, image.Width(), PackARGB(data[at], data[at], data[at], 255));
                at += 1;
                break;
            case 4:
                if (at + 3 > data.size()) return;
                FillRow(row, image.Width(), PackARGB(data[at], data[at + 1], data[at + 2], 255));
                at += 3;
                break;
            default: {
                // Only whole three-byte pixels are read, and a row cut short ends decoding.
                const int count = int(std::min<std::size_t>(image.Width(), (data.size() - at) / 3));
                for (int x = 0; x < count; ++x, at += 3)
                    row[x] = PackARGB(data[at], data[at + 1], data[at + 2], 255);
                if (count < image.Width()) return;
            }
        }
    }
}

// Rows of width / 8 bytes; pixels beyond the bytes of their row, or beyond the file, are white.
void DecodeLsbFirstBits(FileBytes data, TQBitmap& image) {
    // Filled white first, so pixels past the bytes of their row, or past the data, stay white.
    image.Fill(kOpaqueWhite);
    // Rows hold width / 8 bytes rounded down, so with width 20, pixels 16 to 19 stay white.
    const std::size_t rowBytes = std::size_t(image.Width()) / 8;
    for (int y = 0; y < image.Height(); ++y) {
        const std::size_t start = std::size_t(y) * rowBytes;
        if (start >= data.size()) return;
        const int count = int(std::min<std::size_t>(rowBytes, data.size() - start)) * 8;
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < count; ++x)
            if ((data[start + std::size_t(x >> 3)] >> (x & 7)) & 1) row[x] = kOpaqueBlack;
    }
}

void DecodePixels(SimplePixels coding, FileBytes data, TQBitmap& image) {
    switch (coding) {
        case SimplePixels::kByte233:
            return DecodeUniform(data, 1, image, [](const std::uint8_t* p) {
                // Red sits in the low two bits, green in the next three and blue in the top three;
                // each is scaled to eight bits.
                return PackARGB(Scale(p[0] & 3, 2), Scale(p[0] >> 2 & 7, 3), Scale(p[0] >> 5, 3),
                                255);
            });
        case SimplePixels::kWord565:
            return DecodeUniform(data, 2, image, [](const std::uint8_t* p) {
                // The word is little-endian; for example, 0xFFFF gives red 248, green 252 and blue
                // 248.
                const unsigned v = unsigned(p[0] | p[1] << 8);
                return PackARGB(Scale(int(v & 31), 5), Scale(int(v >> 5 & 63), 6),
                                Scale(int(v >> 11), 5), 255);
            });
        case SimplePixels::kPlanes:
            return DecodePlanes(data, image);
        case SimplePixels::kBgra:
            return DecodeUniform(data, 4, image, [](const std::uint8_t* p) {
                return PackARGB(p[2], p[1], p[0], p[3]);
            });
        case SimplePixels::kRgba16:
            return DecodeUniform(data, 8, image, [](const std::uint8_t* p) {
                // The high byte of each little-endian 16-bit channel is at the odd offset.
                return PackARGB(p[1], p[3], p[5], p[7]);
            });
        case SimplePixels::kGrey:
            return DecodeUniform(data, 1, image, [](const std::uint8_t* p) {
                return PackARGB(p[0], p[0], p[0], 255);
            });
        case SimplePixels::kHexRgb:
            return DecodeUniform(data, 6, image, [](const std::uint8_t* p) {
                // The value of the six digits is ORed with kOpaqueBlack to make the pixel.
                return kOpaqueBlack | TPixel(HexValue(AsText(FileBytes(p, 6))));
            });
        case SimplePixels::kPercentRgb:
            return DecodeUniform(data, 6, image, [](const std::uint8_t* p) {
                return PackARGB(Percent(p), Percent(p + 2), Percent(p + 4), 255);
            });
        case SimplePixels::kScannedRows:
            return DecodeScannedRows(data, image);
        case SimplePixels::kFastPaqRows:
            return DecodeFastPaqRows(data, image);
        case SimplePixels::kRgb:
            return DecodeUniform(data, 3, image, [](const std::uint8_t* p) {
                return PackARGB(p[0], p[1], p[2], 255);
            });
        case SimplePixels::kLsbFirstBits:
            return DecodeLsbFirstBits(data, image);
    }
}

}  // namespace

ReadResult ReadSimpleHeaderLayout(const SimpleHeaderLayout& layout, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, layout.magic)) return kReadCannotOpen;
    const PictureSize size = SizeOf(layout, bytes);
    // For example, an "IPI" file giving 100 x 50 must be exactly 4 + 100 * 50 * 3 = 15004 bytes,
    // and a "640" file exactly 640 * 480 * 3 = 921600 bytes.
    if (layout.exactSize &&
        std::int64_t(bytes.size()) !=
            std::int64_t(size.dataAt) + size.width * size.height * PixelBytes(layout.pixels))
        return kReadCannotOpen;
    // This check comes before SetSize, so a rejected header never sizes the image.
    if (!RasterDescribable(size.width, size.height, std::int64_t(bytes.size()),
                           DensestPixelsPerByte(layout.pixels, size.width)))
        return kReadCannotOpen;
    image.SetSize(int(size.width), int(size.height));
    // The pixels start at dataAt, and each decoder bounds its reads by the size of the data.
    DecodePixels(layout.pixels, BytesFrom(bytes, size.dataAt), image);
    return kReadOk;
}
