#include "readers/general/rla_decoder.h"

#include <algorithm>
#include <span>
#include <vector>

#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"

namespace {

// The 740-byte header, big-endian: the full window (left, right, bottom, top) at 0, the active
// window at 8, then at 20 the colour channel count, at 22 the matte channel count, and at 658
// the bits per colour channel, at 662 per matte channel. A table of 32-bit scanline offsets
// follows, bottom row first. Each scanline holds every colour channel and then every matte
// channel, each as a 16-bit byte count and run-length packets: a signed count c from 0 up
// repeats the next byte c + 1 times, below 0 it takes the next -c bytes as they are.
constexpr std::size_t kHeaderSize = 740;
constexpr std::size_t kActiveWindowAt = 8;
constexpr std::size_t kColourChannelsAt = 20, kMatteChannelsAt = 22;
constexpr std::size_t kColourBitsAt = 658, kMatteBitsAt = 662;

// A scanline costs at least its 4-byte offset, and a packet of two bytes stands for up to 128.
constexpr std::int64_t kDensestPixelsPerByte = 64;

// Unpacks one channel of one scanline into `unpacked`; returns where the next channel starts.
std::size_t UnpackChannel(std::span<const std::uint8_t> bytes, std::size_t at,
                          std::span<std::uint8_t> unpacked) {
    const std::size_t length = WordBEAt(bytes, at);
    const std::span<const std::uint8_t> packed =
        BytesFrom(bytes, at + 2).first(std::min(length, BytesFrom(bytes, at + 2).size()));
    std::size_t in = 0, out = 0;
    while (in < packed.size() && out < unpacked.size()) {
        const int count = std::int8_t(packed[in++]);
        if (count < 0) {
            const std::size_t n =
                std::min({std::size_t(-count), packed.size() - in, unpacked.size() - out});
            std::copy_n(packed.begin() + std::ptrdiff_t(in), n,
                        unpacked.begin() + std::ptrdiff_t(out));
            in += std::size_t(-count);
            out += n;
        } else {
            if (in >= packed.size()) break;
            const std::size_t n = std::min(std::size_t(count) + 1, unpacked.size() - out);
            std::fill_n(unpacked.begin() + std::ptrdiff_t(out), n, packed[in++]);
            out += n;
        }
    }
    return at + 2 + length;
}

bool EightBits(std::uint16_t bits) {
    return bits == 8 || bits == 0;  // some writers leave the field empty
}

}  // namespace

bool DecodeRla(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (size < kHeaderSize) return false;
    const int left = std::int16_t(WordBEAt(bytes, kActiveWindowAt));
    const int right = std::int16_t(WordBEAt(bytes, kActiveWindowAt + 2));
    const int bottom = std::int16_t(WordBEAt(bytes, kActiveWindowAt + 4));
    const int top = std::int16_t(WordBEAt(bytes, kActiveWindowAt + 6));
    const int width = right - left + 1, height = top - bottom + 1;
    const int colourChannels = WordBEAt(bytes, kColourChannelsAt);
    const int matteChannels = WordBEAt(bytes, kMatteChannelsAt);
    if (colourChannels != 1 && colourChannels != 3) return false;
    if (!EightBits(WordBEAt(bytes, kColourBitsAt)) ||
        (matteChannels > 0 && !EightBits(WordBEAt(bytes, kMatteBitsAt))))
        return false;
    if (!RasterDescribable(width, height, std::int64_t(size), kDensestPixelsPerByte)) return false;
    image.SetSize(width, height);

    // Channels beyond the colour ones and the first matte one are not shown.
    const int shown = colourChannels + std::min(matteChannels, 1);
    std::vector<std::uint8_t> channels(std::size_t(width) * std::size_t(shown));
    for (int stored = 0; stored < height; ++stored) {
        std::fill(channels.begin(), channels.end(), 0);
        std::size_t at = DWordBEAt(bytes, kHeaderSize + 4 * std::size_t(stored));
        for (int channel = 0; channel < shown && at < size; ++channel)
            at = UnpackChannel(bytes, at,
                               std::span(channels).subspan(std::size_t(channel) * width, width));
        const std::uint8_t* red = channels.data();
        const std::uint8_t* green = colourChannels == 3 ? red + width : red;
        const std::uint8_t* blue = colourChannels == 3 ? red + 2 * width : red;
        const std::uint8_t* matte = matteChannels > 0 ? red + colourChannels * width : nullptr;
        TPixel* row = image.ScanLine(height - 1 - stored);
        for (int x = 0; x < width; ++x)
            row[x] = PackARGB(red[x], green[x], blue[x], matte ? matte[x] : 255);
    }
    return true;
}
