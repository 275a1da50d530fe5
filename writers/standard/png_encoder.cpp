/*
 * Encodes a raster as a PNG into a byte sink. ChoosePngLayout picks the colour type, bit depth and
 * palette, and the signature, IHDR and any PLTE and tRNS chunks are written. The rows are then
 * packed, filtered and deflated in strips of about 1 MiB, on several threads in batches of one
 * strip per thread. Each strip becomes its own IDAT chunk, in order: the first carries the zlib
 * header, and the last carries the Adler-32 combined from every strip's own checksum. The thread
 * count comes from SetPngEncoderThreads, or from the hardware when that is not positive.
 */
#include "writers/standard/png_encoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>

#include "writers/standard/png_deflate.h"
#include "writers/standard/png_filter.h"
#include "writers/standard/png_layout.h"

namespace {

// Zero or less means one thread per hardware core. It is read with relaxed order once at the start
// of each encode, as a plain setting.
std::atomic<int> encoderThreads{0};

// libdeflate's level 6 gives files a little smaller than zlib's at its default, in a third
// of the time.
constexpr int kDeflateLevel = 6;
// Rows are filtered and compressed in strips of about this many bytes: small enough that a few
// strips in flight cost little memory, large enough that starting a strip without history
// costs no measurable size.
constexpr std::size_t kStripBytes = std::size_t(1) << 20;

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The IHDR colour type codes of the PNG standard; RgbAlpha leaves the switch to return 6, so every
// path returns.
int ColourTypeCode(PngColourType type) {
    switch (type) {
        case PngColourType::Gray:
            return 0;
        case PngColourType::Rgb:
            return 2;
        case PngColourType::Palette:
            return 3;
        case PngColourType::GrayAlpha:
            return 4;
        case PngColourType::RgbAlpha:
            break;
    }
    return 6;
}

// Samples per pixel; a palette pixel is one index sample.
int Channels(PngColourType type) {
    switch (type) {
        case PngColourType::Gray:
        case PngColourType::Palette:
            return 1;
        case PngColourType::GrayAlpha:
            return 2;
        case PngColourType::Rgb:
            return 3;
        case PngColourType::RgbAlpha:
            break;
    }
    return 4;
}

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

// A chunk: its length, type, data given in pieces, and the CRC of type and data.
void WriteChunk(ByteSink& out, const char* type,
                std::initializer_list<std::span<const std::uint8_t>> pieces) {
    // The length counts only the data, while the CRC covers type and data. Empty pieces add
    // nothing, which lets IDAT include the zlib header or trailer only when wanted and lets IEND
    // have no data.
    std::size_t length = 0;
    for (const auto& piece : pieces) length += piece.size();
    std::uint8_t head[8];
    PutBigEndian(head, std::uint32_t(length));
    std::memcpy(head + 4, type, 4);
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    out.Append(head, 8);
    for (const auto& piece : pieces) {
        crc = libdeflate_crc32(crc, piece.data(), piece.size());
        out.Append(piece);
    }
    std::uint8_t tail[4];
    PutBigEndian(tail, crc);
    out.Append(tail, 4);
}

void WriteHeader(ByteSink& out, PixelView image, const PngLayout& layout) {
    out.Append(kSignature, sizeof kSignature);
    std::uint8_t header[13] = {};
    PutBigEndian(header, std::uint32_t(image.Width()));
    PutBigEndian(header + 4, std::uint32_t(image.Height()));
    header[8] = std::uint8_t(layout.bitDepth);
    header[9] = std::uint8_t(ColourTypeCode(layout.colourType));
    // compression 0 (deflate), filter method 0, no interlace
    WriteChunk(out, "IHDR", {header});
    // Only palette layouts get PLTE, and tRNS follows only when some entry is not fully opaque.
    if (layout.colourType != PngColourType::Palette) return;
    std::vector<std::uint8_t> colours, alphas;
    for (TPixel p : layout.palette) {
        colours.insert(colours.end(), {RedOf(p), GreenOf(p), BlueOf(p)});
        if (AlphaOf(p) != 255) alphas.push_back(AlphaOf(p));
    }
    WriteChunk(out, "PLTE", {colours});
    if (!alphas.empty()) WriteChunk(out, "tRNS", {alphas});
}

using PaletteIndex = ColourNumbers;

// Turns raster rows into the bytes of PNG rows in the chosen layout.
class RowPacker {
  public:
    RowPacker(const PngLayout& layout, const PaletteIndex& index, std::size_t rowBytes)
        : layout_(layout), index_(index), rowBytes_(rowBytes) {}

    void Pack(const TPixel* row, int width, std::uint8_t* out) {
        const int depth = layout_.bitDepth;
        switch (layout_.colourType) {
            case PngColourType::Gray:
                if (depth == 8) {
                    for (int x = 0; x < width; ++x) out[x] = BlueOf(row[x]);
                } else {
                    // Gray levels below 8 bits are exact multiples of 255 / (2^depth - 1), so
                    // their top bits are the sample.
                    PackBits(out, width, [&](int x) { return BlueOf(row[x]) >> (8 - depth); });
                }
                break;
            case PngColourType::Palette:
                if (depth == 8) {
                    for (int x = 0; x < width; ++x) out[x] = IndexOf(row[x]);
                } else {
                    PackBits(out, width, [&](int x) { return IndexOf(row[x]); });
                }
                break;
            case PngColourType::GrayAlpha:
                for (int x = 0; x < width; ++x, out += 2) {
                    out[0] = BlueOf(row[x]);
                    out[1] = AlphaOf(row[x]);
                }
                break;
            case PngColourType::Rgb:
                for (int x = 0; x < width; ++x, out += 3) {
                    out[0] = RedOf(row[x]);
                    out[1] = GreenOf(row[x]);
                    out[2] = BlueOf(row[x]);
                }
                break;
            case PngColourType::RgbAlpha:
                for (int x = 0; x < width; ++x, out += 4) {
                    out[0] = RedOf(row[x]);
                    out[1] = GreenOf(row[x]);
                    out[2] = BlueOf(row[x]);
                    out[3] = AlphaOf(row[x]);
                }
                break;
        }
    }

  private:
    // Samples below 8 bits, the leftmost in the highest bits of each byte.
    template <typename Sample>
    void PackBits(std::uint8_t* out, int width, Sample sample) {
        const int depth = layout_.bitDepth;
        // Clearing the row first makes the OR below valid and leaves the padding bits after the
        // last pixel zero.
        std::memset(out, 0, rowBytes_);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = std::size_t(x) * std::size_t(depth);
            // Example at depth 2: pixel 5 starts at bit 10, so it goes into byte 1 shifted left by
            // 8 - 2 - 2 = 4, below pixel 4 at shift 6.
            out[bit / 8] |= std::uint8_t(unsigned(sample(x)) << (8 - depth - bit % 8));
        }
    }

    // Caches the last lookup, since neighbouring pixels often repeat; haveLast_ keeps the first
    // pixel from matching the default lastPixel_ of 0 and an index that was never looked up.
    std::uint8_t IndexOf(TPixel p) {
        if (p != lastPixel_ || !haveLast_) {
            lastPixel_ = p;
            lastIndex_ = std::uint8_t(index_.Find(p));
            haveLast_ = true;
        }
        return lastIndex_;
    }

    const PngLayout& layout_;
    const PaletteIndex& index_;
    std::size_t rowBytes_;
    TPixel lastPixel_ = 0;
    std::uint8_t lastIndex_ = 0;
    bool haveLast_ = false;
};

// The compressor of the calling thread, made once: setting one up costs more than compressing
// a small picture.
StripDeflater& ThreadDeflater() {
    // Helper threads are started anew for each batch, so only the calling thread's compressor is
    // kept from one batch, and one call, to the next.
    thread_local StripDeflater deflater(kDeflateLevel);
    return deflater;
}

// Packs, filters and compresses strips of rows; one per thread.
class StripEncoder {
  public:
    // The filter's byte distance is the bytes per whole pixel, at least 1: RGBA at 8 bits gives 4,
    // and gray at 1 bit gives 0, raised to 1.
    StripEncoder(PixelView image, const PngLayout& layout, const PaletteIndex& index,
                 std::size_t rowBytes)
        : image_(image),
          rowBytes_(rowBytes),
          packer_(layout, index, rowBytes),
          filter_(rowBytes, std::max(1, Channels(layout.colourType) * layout.bitDepth / 8),
                  layout.colourType != PngColourType::Palette && layout.bitDepth == 8),
          row_(rowBytes),
          above_(rowBytes) {}

    void Encode(int first, int count, bool last, DeflatedStrip& strip) {
        // Each filtered row is one filter-type byte followed by rowBytes of samples.
        filtered_.resize(std::size_t(count) * (rowBytes_ + 1));
        const std::uint8_t* above = nullptr;
        // The row above the strip is packed again so that the filters see the real previous row
        // even though strips are encoded apart; the image's first row has none.
        if (first > 0) {
            packer_.Pack(image_.ScanLine(first - 1), image_.Width(), above_.data());
            above = above_.data();
        }
        for (int i = 0; i < count; ++i) {
            packer_.Pack(image_.ScanLine(first + i), image_.Width(), row_.data());
            filter_.Filter(row_.data(), above, filtered_.data() + std::size_t(i) * (rowBytes_ + 1));
            // The packed row becomes the next row's row above without copying.
            std::swap(row_, above_);
            above = above_.data();
        }
        // Only the image's last strip ends its deflate stream; the others stay open for the next
        // strip.
        ThreadDeflater().Compress(filtered_, last, strip);
    }

  private:
    PixelView image_;
    std::size_t rowBytes_;
    RowPacker packer_;
    PngRowFilter filter_;
    std::vector<std::uint8_t> row_, above_, filtered_;
};

int ThreadCount(int strips) {
    int threads = encoderThreads.load(std::memory_order_relaxed);
    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Never more threads than strips: with 8 cores and 3 strips, 3 threads run.
    return std::clamp(threads, 1, strips);
}

}  // namespace

void SetPngEncoderThreads(int count) {
    encoderThreads.store(count, std::memory_order_relaxed);
}

void EncodePng(PixelView image, ByteSink& out) {
    if (image.Width() <= 0 || image.Height() <= 0)
        throw std::runtime_error("Cannot write an empty picture as PNG");
    const PngLayout layout = ChoosePngLayout(image);
    PaletteIndex index;
    for (std::size_t i = 0; i < layout.palette.size(); ++i)
        index.Insert(layout.palette[i], std::uint16_t(i));
    // Bytes per packed row, rounded up: width 10 in RGB at 8 bits gives 30, and in gray at 1 bit
    // gives (10 + 7) / 8 = 2.
    const std::size_t rowBytes =
        (std::size_t(image.Width()) * std::size_t(Channels(layout.colourType) * layout.bitDepth) +
         7) /
        8;
    WriteHeader(out, image, layout);

    // At 30,000 bytes a row, 1,048,576 / 30,001 gives 34 rows a strip. Very wide rows still get
    // one row, and a strip never exceeds the image's height.
    const int rowsPerStrip =
        int(std::clamp<std::size_t>(kStripBytes / (rowBytes + 1), 1, std::size_t(image.Height())));
    // Rounded up: 100 rows at 34 a strip make 3 strips, the last holding 32 rows.
    const int strips = (image.Height() + rowsPerStrip - 1) / rowsPerStrip;
    const int threads = ThreadCount(strips);
    std::vector<std::unique_ptr<StripEncoder>> encoders;
    for (int i = 0; i < threads; ++i)
        encoders.push_back(std::make_unique<StripEncoder>(image, layout, index, rowBytes));
    std::vector<DeflatedStrip> done(static_cast<std::size_t>(threads));
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(threads));
    std::uint32_t adler = 1;

    // Strips go out in batches of one per thread, in order.
    for (int batch = 0; batch < strips; batch += threads) {
        const int count = std::min(threads, strips - batch);
        const auto encode = [&](int k) {
            // Exceptions are caught so that none escapes a helper thread's function, which would
            // terminate the program; they are rethrown after the joins.
            try {
                const int strip = batch + k;
                const int first = strip * rowsPerStrip;
                const int rows = std::min(rowsPerStrip, image.Height() - first);
                encoders[std::size_t(k)]->Encode(first, rows, strip == strips - 1,
                                                 done[std::size_t(k)]);
            } catch (...) {
                errors[std::size_t(k)] = std::current_exception();
            }
        };
        std::vector<std::thread> helpers;
        for (int k = 1; k < count; ++k) helpers.emplace_back(encode, k);
        // The calling thread encodes the batch's first strip itself while the helpers run the
        // rest.
        encode(0);
        for (std::thread& helper : helpers) helper.join();
        // Rethrowing only after every helper has joined leaves no thread still using this
        // function's locals.
        for (int k = 0; k < count; ++k)
            if (errors[std::size_t(k)]) std::rethrow_exception(errors[std::size_t(k)]);

        for (int k = 0; k < count; ++k) {
            const DeflatedStrip& strip = done[std::size_t(k)];
            // The running checksum covers all data before this strip. Combining needs the strip's
            // length, and the first strip's own checksum starts the chain.
            adler = batch + k == 0 ? strip.adler : CombineAdler(adler, strip.adler, strip.length);
            const bool first = batch + k == 0, last = batch + k == strips - 1;
            std::uint8_t trailer[4];
            PutBigEndian(trailer, adler);
            // A zero-length span drops the zlib header or trailer, so an image of one strip gets
            // both in a single chunk.
            WriteChunk(out, "IDAT",
                       {std::span<const std::uint8_t>(kZlibHeader, first ? 2 : 0), strip.bytes,
                        std::span<const std::uint8_t>(trailer, last ? 4 : 0)});
        }
    }
    WriteChunk(out, "IEND", {});
}

std::vector<std::uint8_t> EncodePng(PixelView image) {
    std::vector<std::uint8_t> out;
    VectorSink sink(out);
    EncodePng(image, sink);
    return out;
}
