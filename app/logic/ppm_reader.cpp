/*
 * Reads a binary P6 or P5 file into a 32-bit bitmap. The whole file is loaded first, HeaderNumber
 * then walks the three header numbers past white space and '#' comments, and each sample is scaled
 * from the file's maximum value to 0..255 and packed as an opaque pixel. Pixels the data does not
 * reach keep the black fill.
 */
#include "app/logic/ppm_reader.h"

#include <exception>

#include "core/pixel_buffer.h"
#include "core/qfile.h"

namespace {

bool IsSpace(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Reads the next decimal number of the header, skipping white space and '#' comments; -1
// when there is none.
std::int64_t HeaderNumber(const ByteArr& bytes, std::size_t& position) {
    // A comment runs to the end of its line and the loop then goes on skipping, so comments may
    // sit between any two header numbers.
    while (position < bytes.size()) {
        if (bytes[position] == '#') {
            while (position < bytes.size() && bytes[position] != '\n' && bytes[position] != '\r')
                ++position;
        } else if (IsSpace(bytes[position])) {
            ++position;
        } else {
            break;
        }
    }
    // -1 means no digit was seen, so a missing or non-numeric field fails the caller's positive
    // checks.
    std::int64_t value = -1;
    while (position < bytes.size() && bytes[position] >= '0' && bytes[position] <= '9') {
        value = (value < 0 ? 0 : value) * 10 + (bytes[position] - '0');
        // The cap at 2^24 stops a long run of digits from overflowing the int64 and rejects
        // oversized numbers before RasterFits sees them.
        if (value > 1 << 24) return -1;
        ++position;
    }
    return value;
}

}  // namespace

bool ReadPpm(const QString& fileName, TBitmap32& bitmap) {
    ByteArr bytes;
    try {
        const TQFile file(fileName.toStdString(), "r");
        bytes.assign(file.Bytes().begin(), file.Bytes().end());
    } catch (const std::exception&) {
        return false;
    }
    // Only "P6" (colour) and "P5" (gray) pass; the text variants are refused here.
    if (bytes.size() < 3 || bytes[0] != 'P' || (bytes[1] != '6' && bytes[1] != '5')) return false;
    const int channels = bytes[1] == '6' ? 3 : 1;
    std::size_t position = 2;
    const std::int64_t width = HeaderNumber(bytes, position);
    const std::int64_t height = HeaderNumber(bytes, position);
    const std::int64_t maxValue = HeaderNumber(bytes, position);
    if (width <= 0 || height <= 0 || maxValue <= 0 || maxValue > 65535) return false;
    if (!RasterFits(width, height)) return false;
    ++position;  // the single white-space byte that ends the header

    bitmap = TBitmap32(int(width), int(height));
    bitmap.Fill(kOpaqueBlack);
    // A maximum above 255 means each sample takes two bytes.
    const int sampleBytes = maxValue > 255 ? 2 : 1;
    const std::size_t pixelBytes = std::size_t(channels * sampleBytes);
    auto sample = [&](const std::uint8_t* p) {
        const unsigned value = sampleBytes == 2 ? (unsigned(p[0]) << 8) | p[1] : p[0];
        // Rounded scaling after clamping to maxValue: with maxValue 1023 a value of 512 gives
        // (512*255 + 511) / 1023 = 128.
        return std::uint8_t(
            (std::min<unsigned>(value, unsigned(maxValue)) * 255u + unsigned(maxValue) / 2) /
            unsigned(maxValue));
    };
    // When the header already reached the end of the file, nothing is available and the picture
    // stays black.
    const std::size_t available = position < bytes.size() ? bytes.size() - position : 0;
    // Only whole pixels are read, and no more than the bitmap holds: a P6 file with 8-bit samples
    // and 10 data bytes yields 3 pixels.
    const std::size_t complete = std::min<std::size_t>(available / pixelBytes, bitmap.PixelCount());
    const std::uint8_t* p = bytes.data() + position;
    TPixel* out = bitmap.Bits();
    for (std::size_t i = 0; i < complete; ++i, p += pixelBytes) {
        const std::uint8_t r = sample(p);
        // A gray sample is copied into all three channels.
        const std::uint8_t g = channels == 3 ? sample(p + sampleBytes) : r;
        const std::uint8_t b = channels == 3 ? sample(p + 2 * sampleBytes) : r;
        out[i] = PackARGB(r, g, b, 255);
    }
    return true;
}
