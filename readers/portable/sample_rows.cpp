/*
 * Turns raw rows of samples into 32-bit pixels for the readers that store them this way.
 * DecodeSampleRows works out bytes per sample and per pixel from the SampleFormat, then either
 * hands each row to the byte-copying fast path or reads each sample through one closure. That
 * closure joins the bytes in the stated order, undoes the signed shift and maps the result to an
 * 8-bit level with SampleLevels. Decoding stops at the first row the data cannot complete.
 */
#include "readers/portable/sample_rows.h"

#include <algorithm>
#include <cstddef>

#include "readers/portable/sample_levels.h"

namespace portable {

namespace {

// The common case, one byte a sample at maximum 255, copies levels as they are.
void DecodeByteRow(const std::uint8_t* source, const SampleFormat& format, TPixel* row, int count) {
    // Here a pixel takes exactly depth bytes because each sample is one byte, so stepping by depth
    // passes over any samples beyond the layout's own, such as the fourth of a depth-4 Grey pixel.
    const int depth = format.depth;
    switch (format.layout) {
        case TupleLayout::Grey:
            for (int x = 0; x < count; ++x, source += depth)
                row[x] = PackARGB(source[0], source[0], source[0], 255);
            break;
        case TupleLayout::GreyAlpha:
            for (int x = 0; x < count; ++x, source += depth)
                row[x] = PackARGB(source[0], source[0], source[0], source[1]);
            break;
        case TupleLayout::Rgb:
            for (int x = 0; x < count; ++x, source += depth)
                row[x] = PackARGB(source[0], source[1], source[2], 255);
            break;
        case TupleLayout::RgbAlpha:
            for (int x = 0; x < count; ++x, source += depth)
                row[x] = PackARGB(source[0], source[1], source[2], source[3]);
            break;
    }
}

}  // namespace

int TupleSamples(TupleLayout layout) {
    switch (layout) {
        case TupleLayout::Grey:
            return 1;
        case TupleLayout::GreyAlpha:
            return 2;
        case TupleLayout::Rgb:
            return 3;
        case TupleLayout::RgbAlpha:
            return 4;
    }
    // Reached only for a value outside the four enumerators, which then counts as one sample.
    return 1;
}

void DecodeSampleRows(std::span<const std::uint8_t> data, const SampleFormat& format,
                      TQBitmap& image) {
    const int sampleBytes = SampleBytes(format.maxValue);
    const std::size_t pixelBytes = std::size_t(format.depth) * std::size_t(sampleBytes);
    const std::size_t rowBytes = pixelBytes * std::size_t(image.Width());
    // The fast path needs samples that are already 8-bit levels: one byte, a maximum of exactly
    // 255, and unsigned. A maximum of 100 still needs scaling.
    const bool plainBytes = sampleBytes == 1 && format.maxValue == 255 && !format.signedSamples;
    // The fast path never consults the table, so it is built for a maximum of 1 (two entries)
    // instead of one entry per possible sample.
    const SampleLevels levels(plainBytes ? 1 : format.maxValue);
    // Signed samples are moved up by half of maxValue + 1, e.g. 32768 for 65535, so the most
    // negative value lands on 0.
    const unsigned signedShift = format.signedSamples ? (format.maxValue + 1) / 2 : 0;

    auto sample = [&](const std::uint8_t* p) -> std::uint8_t {
        unsigned stored = sampleBytes == 1      ? p[0]
                          : format.littleEndian ? unsigned(p[0] | p[1] << 8)
                                                : unsigned(p[0] << 8 | p[1]);
        if (format.signedSamples) {
            // The stored bits are read back as two's complement at their own width before the
            // shift. For example, 0xFFFF is -1; adding 32768 gives 32767, which levels maps to
            // 127. A result below 0 is held at 0.
            const int value =
                sampleBytes == 1 ? int(std::int8_t(stored)) : int(std::int16_t(stored));
            stored = unsigned(std::max(value + int(signedShift), 0));
        }
        return levels(stored);
    };

    for (int y = 0; y < image.Height(); ++y) {
        const std::size_t start = std::size_t(y) * rowBytes;
        // Rows wholly past the data keep their pixels.
        if (start >= data.size()) return;
        // Only whole pixels are decoded. For example, width 10, 3-byte pixels and 20 bytes left
        // give 6 pixels, and the last 2 bytes are ignored.
        const int count =
            int(std::min<std::size_t>(image.Width(), (data.size() - start) / pixelBytes));
        const std::uint8_t* source = data.data() + start;
        TPixel* row = image.ScanLine(y);
        if (plainBytes) {
            DecodeByteRow(source, format, row, count);
            continue;
        }
        for (int x = 0; x < count; ++x, source += pixelBytes) {
            const std::uint8_t first = sample(source);
            switch (format.layout) {
                case TupleLayout::Grey:
                    row[x] = PackARGB(first, first, first, 255);
                    break;
                case TupleLayout::GreyAlpha:
                    row[x] = PackARGB(first, first, first, sample(source + sampleBytes));
                    break;
                case TupleLayout::Rgb:
                    row[x] = PackARGB(first, sample(source + sampleBytes),
                                      sample(source + 2 * sampleBytes), 255);
                    break;
                case TupleLayout::RgbAlpha:
                    row[x] = PackARGB(first, sample(source + sampleBytes),
                                      sample(source + 2 * sampleBytes),
                                      sample(source + 3 * sampleBytes));
                    break;
            }
        }
        // A row cut short means the data has ended, so no later row can have any.
        if (count < image.Width()) return;
    }
}

}  // namespace portable
