/*
 * Reads the six portable map kinds, P1 to P6, and the XV thumbnail form of P7. ReadMapHeader
 * parses the magic digit, the width, the height and, for all kinds but bitmaps, the maximum, and
 * records where the samples begin. ReadPortableMap then picks a decoder by kind. Plain bitmaps and
 * plain samples are parsed as text, raw bitmaps are unpacked eight pixels a byte, and raw grey and
 * colour go to DecodeSampleRows. Each decoder fills rows from the top and stops early on a short
 * file. ReadXvThumbnail packs each byte's three, three and two bits of red, green and blue into a
 * pixel.
 */
#include "readers/portable/portable_map.h"

#include "readers/common/raster_limits.h"
#include "readers/portable/header_text.h"
#include "readers/portable/sample_levels.h"
#include "readers/portable/sample_rows.h"

namespace {

using namespace portable;

struct MapHeader {
    int kind = 0;  // the digit after "P"
    std::int64_t width = 0, height = 0;
    // Bitmaps keep this value of 1 because they have no maximum token.
    unsigned maxValue = 1;
    std::size_t dataAt = 0;
};

bool IsBitmap(int kind) {
    return kind == 1 || kind == 4;
}

// Skips white space and comments between samples of a plain file; false at the end.
bool SkipToSample(FileBytes bytes, std::size_t& at) {
    while (at < bytes.size()) {
        const std::uint8_t c = bytes[at];
        if (c == '#') {
            while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r') ++at;
        } else if (IsHeaderSpace(c)) {
            ++at;
        } else {
            return true;
        }
    }
    return false;
}

// The next number of a plain greymap or pixmap: digits up to white space, a comment or the
// end of the file. A number with other characters in it counts as 0.
unsigned NextPlainSample(FileBytes bytes, std::size_t& at) {
    std::uint64_t value = 0;
    bool valid = true;
    // A comment can follow a number directly, so "12#c" reads 12.
    for (; at < bytes.size(); ++at) {
        const std::uint8_t c = bytes[at];
        if (IsHeaderSpace(c) || c == '#') break;
        if (IsDigit(c))
            value = std::min<std::uint64_t>(value * 10 + (c - '0'), kLargestMaxValue + 1);
        else
            valid = false;
    }
    // The whole token is consumed even when it is rejected, so "12a" gives 0 and reading continues
    // after it.
    return valid ? unsigned(value) : 0;
}

// Plain bitmaps: every character other than white space and comments is one pixel, so that
// "0101" and "0 1 0 1" read alike; "0" (or anything but a digit) is white, a digit above 0 black.
void DecodePlainBitmap(FileBytes bytes, std::size_t at, TQBitmap& image) {
    for (int y = 0; y < image.Height(); ++y) {
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x) {
            if (!SkipToSample(bytes, at)) return;
            const std::uint8_t c = bytes[at++];
            // Each character is one pixel, so "01" gives two pixels. "2" is black, while "0" and
            // "x" are white.
            row[x] = c > '0' && c <= '9' ? kOpaqueBlack : kOpaqueWhite;
        }
    }
}

void DecodePlainSamples(FileBytes bytes, std::size_t at, bool colour, unsigned maxValue,
                        TQBitmap& image) {
    // The levels object scales samples from the file's maximum to 8-bit levels.
    const SampleLevels levels(maxValue);
    for (int y = 0; y < image.Height(); ++y) {
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x) {
            std::uint8_t rgb[3];
            // A grey map reads one sample a pixel and a colour map three. A pixel that the end of
            // the file interrupts is not written.
            for (int channel = 0; channel < (colour ? 3 : 1); ++channel) {
                if (!SkipToSample(bytes, at)) return;
                rgb[channel] = levels(NextPlainSample(bytes, at));
            }
            row[x] = colour ? PackARGB(rgb[0], rgb[1], rgb[2], 255)
                            : PackARGB(rgb[0], rgb[0], rgb[0], 255);
        }
    }
}

void DecodeRawBitmap(FileBytes data, TQBitmap& image) {
    // Rows are padded to whole bytes, so a width of 10 takes 2 bytes.
    const std::size_t rowBytes = (std::size_t(image.Width()) + 7) / 8;
    for (int y = 0; y < image.Height(); ++y) {
        const std::size_t start = std::size_t(y) * rowBytes;
        if (start >= data.size()) return;
        // A short last row decodes only as many pixels as its bytes hold bits.
        const int count = int(std::min<std::size_t>(image.Width(), (data.size() - start) * 8));
        const std::uint8_t* source = data.data() + start;
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < count; ++x)
            row[x] = (source[x >> 3] >> (7 - (x & 7))) & 1 ? kOpaqueBlack : kOpaqueWhite;
    }
}

ReadResult ReadMapHeader(FileBytes bytes, MapHeader& header) {
    // Only digits 1 to 6 pass, so "P7" is refused here.
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6')
        return kReadCannotOpen;
    header.kind = bytes[1] - '0';
    HeaderCursor cursor(bytes, 2);
    header.width = cursor.Number();
    header.height = cursor.Number();
    std::int64_t maxValue = IsBitmap(header.kind) ? 1 : cursor.Number();
    // A maximum of 0 leaves samples as they are, as 255 does.
    if (maxValue == 0) maxValue = 255;
    if (maxValue > kLargestMaxValue) return kReadCannotOpen;
    header.maxValue = unsigned(maxValue);
    // Raw data follows one white-space byte; plain samples are found by skipping to them.
    if (header.kind >= 4) cursor.SkipDataSeparator();
    header.dataAt = cursor.Position();
    // Raw bitmaps pack eight pixels into a byte, so they pass 8 to the size check where the other
    // kinds pass 1.
    const std::int64_t densest = header.kind == 4 ? 8 : 1;
    if (!RasterDescribable(header.width, header.height, std::int64_t(bytes.size()), densest))
        return kReadCannotOpen;
    return kReadOk;
}

}  // namespace

ReadResult ReadPortableMap(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    MapHeader header;
    if (const ReadResult result = ReadMapHeader(bytes, header); result != kReadOk) return result;
    image.SetSize(int(header.width), int(header.height));
    // Only the raw kinds use this span; the plain decoders take the whole file and the data
    // position.
    const FileBytes data = bytes.subspan(std::min(header.dataAt, bytes.size()));
    switch (header.kind) {
        case 1:
            DecodePlainBitmap(bytes, header.dataAt, image);
            break;
        case 2:
        case 3:
            DecodePlainSamples(bytes, header.dataAt, header.kind == 3, header.maxValue, image);
            break;
        case 4:
            DecodeRawBitmap(data, image);
            break;
        // With kind limited to 1 to 6, this branch covers kinds 5 and 6.
        default: {
            SampleFormat format;
            format.layout = header.kind == 6 ? TupleLayout::Rgb : TupleLayout::Grey;
            format.depth = TupleSamples(format.layout);
            format.maxValue = header.maxValue;
            DecodeSampleRows(data, format, image);
        }
    }
    return kReadOk;
}

ReadResult ReadXvThumbnail(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    // The third byte must be white space, or absent, so "P7 332" passes and "P7332" does not.
    if (!StartsWith(bytes, "P7") || (bytes.size() > 2 && !IsHeaderSpace(bytes[2])))
        return kReadCannotOpen;
    HeaderCursor cursor(bytes, 2);
    // The value of this token is not checked.
    cursor.Token();  // "332", the bits of red, green and blue
    const std::int64_t width = cursor.Number();
    const std::int64_t height = cursor.Number();
    cursor.Token();  // the maximum value, always 255
    cursor.SkipDataSeparator();
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 1)) return kReadCannotOpen;
    image.SetSize(int(width), int(height));
    const FileBytes data = bytes.subspan(std::min(cursor.Position(), bytes.size()));
    // Pixels are filled in order from the first, stopping at the shorter of the data and the
    // image.
    const std::size_t count = std::min(data.size(), image.PixelCount());
    TPixel* pixels = image.Bits();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t v = data[i];
        // The byte FF gives a red of 224, a green of 224 and a blue of 192.
        pixels[i] = PackARGB(std::uint8_t(v >> 5 << 5), std::uint8_t((v >> 2 & 7) << 5),
                             std::uint8_t((v & 3) << 6), 255);
    }
    return kReadOk;
}
