#include "readers/workstation/dds.h"

#include <algorithm>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kHeightAt = 12, kWidthAt = 16, kFormatFlagsAt = 80, kFourCcAt = 84;
constexpr std::size_t kData = 128;
constexpr std::uint32_t kHasFourCc = 4;
constexpr int kBlock = 4;

enum class Packing { kDxt1, kDxt3, kDxt5 };

constexpr std::uint32_t FourCc(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
           std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

// RGB565 widened to 8 bits a channel by repeating the top bits, so that full levels stay full.
void Expand565(std::uint16_t colour, int (&rgb)[3]) {
    const int red = colour >> 11, green = colour >> 5 & 63, blue = colour & 31;
    rgb[0] = red << 3 | red >> 2;
    rgb[1] = green << 2 | green >> 4;
    rgb[2] = blue << 3 | blue >> 2;
}

// The four colours of a block's colour part, opaque. Mixtures drop their fraction. With
// `threeColours` (DXT1 whose first colour is not above the second) the third colour is the
// half-way mixture and the fourth transparent black.
void BlockColours(const std::uint8_t* block, bool threeColours, TPixel (&colours)[4]) {
    const std::uint16_t c0 = std::uint16_t(block[0] | block[1] << 8);
    const std::uint16_t c1 = std::uint16_t(block[2] | block[3] << 8);
    int a[3], b[3];
    Expand565(c0, a);
    Expand565(c1, b);
    colours[0] = PackARGB(std::uint8_t(a[0]), std::uint8_t(a[1]), std::uint8_t(a[2]), 255);
    colours[1] = PackARGB(std::uint8_t(b[0]), std::uint8_t(b[1]), std::uint8_t(b[2]), 255);
    if (threeColours && c0 <= c1) {
        colours[2] = PackARGB(std::uint8_t((a[0] + b[0]) / 2), std::uint8_t((a[1] + b[1]) / 2),
                              std::uint8_t((a[2] + b[2]) / 2), 255);
        colours[3] = 0;
        return;
    }
    colours[2] = PackARGB(std::uint8_t((2 * a[0] + b[0]) / 3), std::uint8_t((2 * a[1] + b[1]) / 3),
                          std::uint8_t((2 * a[2] + b[2]) / 3), 255);
    colours[3] = PackARGB(std::uint8_t((a[0] + 2 * b[0]) / 3), std::uint8_t((a[1] + 2 * b[1]) / 3),
                          std::uint8_t((a[2] + 2 * b[2]) / 3), 255);
}

// The 16 alpha values of a DXT5 block: two end values and 3-bit indices into the eight levels
// they span (six mixtures, or four mixtures with 0 and 255 when the first is not above the
// second).
void Dxt5Alpha(const std::uint8_t* block, std::uint8_t (&alpha)[16]) {
    const int a0 = block[0], a1 = block[1];
    int levels[8] = {a0, a1};
    if (a0 > a1) {
        for (int i = 1; i <= 6; ++i) levels[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i <= 4; ++i) levels[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        levels[6] = 0;
        levels[7] = 255;
    }
    std::uint64_t indices = 0;
    for (int i = 0; i < 6; ++i) indices |= std::uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) alpha[i] = std::uint8_t(levels[indices >> (3 * i) & 7]);
}

// DXT3 keeps 4-bit alpha values, row by row, the low nibble first.
void Dxt3Alpha(const std::uint8_t* block, std::uint8_t (&alpha)[16]) {
    for (int i = 0; i < 16; ++i) alpha[i] = std::uint8_t((block[i / 2] >> (4 * (i & 1)) & 15) * 17);
}

void DecodeBlock(Packing packing, const std::uint8_t* block, TPixel (&pixels)[16]) {
    std::uint8_t alpha[16];
    const std::uint8_t* colourPart = block;
    if (packing == Packing::kDxt3) Dxt3Alpha(block, alpha), colourPart = block + 8;
    if (packing == Packing::kDxt5) Dxt5Alpha(block, alpha), colourPart = block + 8;
    TPixel colours[4];
    BlockColours(colourPart, packing == Packing::kDxt1, colours);
    const std::uint32_t indices = std::uint32_t(colourPart[4]) | std::uint32_t(colourPart[5]) << 8 |
                                  std::uint32_t(colourPart[6]) << 16 |
                                  std::uint32_t(colourPart[7]) << 24;
    for (int i = 0; i < 16; ++i) pixels[i] = colours[indices >> (2 * i) & 3];
    if (packing != Packing::kDxt1)
        for (int i = 0; i < 16; ++i) pixels[i] = (pixels[i] & 0x00FFFFFFu) | TPixel(alpha[i]) << 24;
}

}  // namespace

ReadResult ReadDds(const std::string&, TQFile& file, TQBitmap& image) {
    const Bytes bytes = file.Bytes();
    if (DWordAt(bytes, 0) != FourCc("DDS ")) return kReadCannotOpen;
    const std::uint32_t code = DWordAt(bytes, kFourCcAt);
    if (!(DWordAt(bytes, kFormatFlagsAt) & kHasFourCc)) return kReadUnsupportedSubformat;
    Packing packing;
    if (code == FourCc("DXT1"))
        packing = Packing::kDxt1;
    else if (code == FourCc("DXT3"))
        packing = Packing::kDxt3;
    else if (code == FourCc("DXT5"))
        packing = Packing::kDxt5;
    else
        return kReadUnsupportedSubformat;
    const std::int64_t width = DWordAt(bytes, kWidthAt), height = DWordAt(bytes, kHeightAt);
    const std::size_t blockBytes = packing == Packing::kDxt1 ? 8 : 16;
    // DXT1 packs two pixels a byte; a file cut short to an eighth still shows what it holds.
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 16)) return kReadCannotOpen;

    image.SetSize(int(width), int(height));
    const int blocksAcross = int((width + kBlock - 1) / kBlock);
    const int blocksDown = int((height + kBlock - 1) / kBlock);
    std::size_t at = kData;
    for (int by = 0; by < blocksDown; ++by) {
        const int top = by * kBlock;
        const int rows = std::min(kBlock, int(height) - top);
        for (int bx = 0; bx < blocksAcross; ++bx, at += blockBytes) {
            if (at + blockBytes > bytes.size()) return kReadOk;
            TPixel pixels[16];
            DecodeBlock(packing, bytes.data() + at, pixels);
            const int left = bx * kBlock;
            const int columns = std::min(kBlock, int(width) - left);
            for (int y = 0; y < rows; ++y)
                std::copy_n(pixels + kBlock * y, columns, image.ScanLine(top + y) + left);
        }
    }
    return kReadOk;
}
