#include "readers/general/psd_decoder.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/colour_models.h"
#include "readers/common/pack_bits.h"
#include "readers/common/raster_limits.h"
#include "readers/common/scratch_bytes.h"

namespace {

// The file: a 26-byte header (big-endian: "8BPS", version 1, or 2 for the large-document
// variant, 6 reserved bytes, channel count, height, width, bits per sample, colour mode), then
// three sections each led by its length (colour-mode data, image resources, layers and masks;
// the last has an 8-byte length in version 2), then the merged image: a 16-bit compression
// code and the channel planes one after another, each a plane of rows.
constexpr std::uint32_t kSignature = 0x38425053;  // "8BPS"
constexpr std::size_t kHeaderSize = 26;

enum ColourMode {
    kBitmap = 0,
    kGrey = 1,
    kIndexed = 2,
    kRgb = 3,
    kCmyk = 4,
    kMultichannel = 7,
    kDuotone = 8,
    kLab = 9,
};

// The planes a mode's colour takes; a further plane, when the file has one, is alpha.
int ColourPlanes(int mode) {
    switch (mode) {
        case kRgb:
        case kLab:
            return 3;
        case kCmyk:
            return 4;
        case kBitmap:
        case kGrey:
        case kIndexed:
        case kMultichannel:
        case kDuotone:
            return 1;
        default:
            return 0;
    }
}

// PackBits turns two bytes into at most 128, and each packed row also costs its byte count.
constexpr std::int64_t kDensestBytesPerByte = 64;

struct PsdLayout {
    int version = 0, channels = 0, width = 0, height = 0, depth = 0, mode = 0;
    int planes = 0;  // the planes decoded: colour, and alpha when present
    std::int64_t rowBytes = 0;
};

// Moves past one section led by its length; false when the length runs beyond the file.
bool SkipSection(std::span<const std::uint8_t> bytes, std::size_t& at, bool wideLength) {
    std::uint64_t length = DWordBEAt(bytes, at);
    if (wideLength) length = length << 32 | DWordBEAt(bytes, at + 4);
    at += wideLength ? 8 : 4;
    if (at > bytes.size() || length > bytes.size() - at) return false;
    at += std::size_t(length);
    return true;
}

// Fills `planes` (layout.planes planes of height rows) from the image data at `at`.
void LoadPlanes(std::span<const std::uint8_t> bytes, std::size_t at, bool packed,
                const PsdLayout& layout, std::span<std::uint8_t> planes) {
    const std::size_t rowBytes = std::size_t(layout.rowBytes);
    const std::size_t rows = std::size_t(layout.planes) * std::size_t(layout.height);
    if (!packed) {
        const std::span<const std::uint8_t> from = BytesFrom(bytes, at);
        std::copy_n(from.begin(), std::min(from.size(), planes.size()), planes.begin());
        return;
    }
    // The byte counts of every row of every channel come first, then the packed rows in the
    // same order.
    const std::size_t countSize = layout.version == 2 ? 4 : 2;
    const std::size_t countRows = std::size_t(layout.channels) * std::size_t(layout.height);
    std::size_t data = at + countRows * countSize;
    for (std::size_t row = 0; row < rows && data < bytes.size(); ++row) {
        const std::size_t countAt = at + row * countSize;
        const std::size_t count =
            countSize == 4 ? DWordBEAt(bytes, countAt) : WordBEAt(bytes, countAt);
        const std::span<const std::uint8_t> from = BytesFrom(bytes, data);
        UnpackPackBits(from.first(std::min(count, from.size())),
                       planes.subspan(row * rowBytes, rowBytes));
        data += count;
    }
}

// Photoshop stores CMYK inverted: the top value is no ink. Each channel is what remains of
// white after its ink and the black ink; both come as 16-bit values, so that deep pictures
// keep their precision until the end.
std::uint8_t InkToLight(std::uint32_t colour, std::uint32_t black) {
    const std::uint32_t light = (colour * black + 32767) / 65535;
    return std::uint8_t((light + 128) / 257);
}

// Lab pixels keep the alpha plane of the file.
TPixel LabToPixel(std::uint8_t lightness, std::uint8_t a, std::uint8_t b, std::uint8_t alpha) {
    return (LabToRGB(lightness, a, b) & 0x00FFFFFFu) | TPixel(alpha) << 24;
}

// The merged image of a picture with transparency is stored composited over white; this takes
// the white back out of a colour sample.
std::uint8_t RemoveWhite(std::uint8_t sample, std::uint8_t alpha) {
    if (alpha == 0 || alpha == 255) return sample;
    const double colour = (sample - (255.0 - alpha)) * 255.0 / alpha;
    return std::uint8_t(std::clamp(std::lround(colour), 0L, 255L));
}

class PlaneReader {
  public:
    PlaneReader(std::span<const std::uint8_t> planes, const PsdLayout& layout)
        : planes_(planes), layout_(layout) {}

    // A colour sample with the white of a translucent pixel taken out.
    std::uint8_t Colour(int plane, int x, int y, std::uint8_t alpha) const {
        return RemoveWhite(Sample(plane, x, y), alpha);
    }

    // The sample of plane `plane` at (x, y) as 8 bits: 16-bit samples keep their high byte.
    std::uint8_t Sample(int plane, int x, int y) const {
        const std::uint8_t* row = Row(plane, y);
        return layout_.depth == 16 ? row[2 * x] : row[x];
    }

    // The sample scaled to 16 bits.
    std::uint32_t Wide(int plane, int x, int y) const {
        const std::uint8_t* row = Row(plane, y);
        return layout_.depth == 16 ? std::uint32_t(row[2 * x] << 8 | row[2 * x + 1])
                                   : row[x] * 257u;
    }

    // Wide() with the white of a translucent pixel taken out.
    std::uint32_t WideColour(int plane, int x, int y, std::uint8_t alpha) const {
        if (alpha == 255) return Wide(plane, x, y);
        return RemoveWhite(Sample(plane, x, y), alpha) * 257u;
    }

    bool Bit(int x, int y) const { return (Row(0, y)[x / 8] >> (7 - x % 8)) & 1; }

  private:
    const std::uint8_t* Row(int plane, int y) const {
        return planes_.data() + (std::size_t(plane) * std::size_t(layout_.height) + y) *
                                    std::size_t(layout_.rowBytes);
    }

    std::span<const std::uint8_t> planes_;
    const PsdLayout& layout_;
};

void ConvertPixels(const PlaneReader& planes, const PsdLayout& layout, const std::uint8_t* palette,
                   TQBitmap& image) {
    const bool alpha = layout.planes > ColourPlanes(layout.mode);
    const int alphaPlane = layout.planes - 1;
    for (int y = 0; y < layout.height; ++y) {
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < layout.width; ++x) {
            const std::uint8_t a = alpha ? planes.Sample(alphaPlane, x, y) : 255;
            switch (layout.mode) {
                case kBitmap:
                    row[x] = planes.Bit(x, y) ? kOpaqueBlack : kOpaqueWhite;
                    break;
                case kIndexed: {
                    const std::uint8_t i = planes.Sample(0, x, y);
                    row[x] = PackARGB(palette[i], palette[256 + i], palette[512 + i], 255);
                    break;
                }
                case kRgb:
                    row[x] = PackARGB(planes.Colour(0, x, y, a), planes.Colour(1, x, y, a),
                                      planes.Colour(2, x, y, a), a);
                    break;
                case kCmyk: {
                    const std::uint32_t black = planes.WideColour(3, x, y, a);
                    row[x] = PackARGB(InkToLight(planes.WideColour(0, x, y, a), black),
                                      InkToLight(planes.WideColour(1, x, y, a), black),
                                      InkToLight(planes.WideColour(2, x, y, a), black), a);
                    break;
                }
                case kLab:
                    row[x] = LabToPixel(planes.Sample(0, x, y), planes.Sample(1, x, y),
                                        planes.Sample(2, x, y), a);
                    break;
                default: {  // grey, multichannel and duotone: the first plane as grey
                    const std::uint8_t grey = planes.Colour(0, x, y, a);
                    row[x] = PackARGB(grey, grey, grey, a);
                    break;
                }
            }
        }
    }
}

}  // namespace

bool DecodePsd(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (size < kHeaderSize || DWordBEAt(bytes, 0) != kSignature) return false;
    PsdLayout layout;
    layout.version = WordBEAt(bytes, 4);
    layout.channels = WordBEAt(bytes, 12);
    layout.height = int(std::min<std::uint32_t>(DWordBEAt(bytes, 14), 1u << 30));
    layout.width = int(std::min<std::uint32_t>(DWordBEAt(bytes, 18), 1u << 30));
    layout.depth = WordBEAt(bytes, 22);
    layout.mode = WordBEAt(bytes, 24);
    if (layout.version != 1 && layout.version != 2) return false;
    const int colourPlanes = ColourPlanes(layout.mode);
    if (colourPlanes == 0 || layout.channels < colourPlanes) return false;
    if (layout.mode == kBitmap ? layout.depth != 1 : layout.depth != 8 && layout.depth != 16)
        return false;
    const bool alphaPlane = layout.channels > colourPlanes && layout.mode != kBitmap &&
                            layout.mode != kIndexed && layout.mode != kMultichannel;
    layout.planes = colourPlanes + (alphaPlane ? 1 : 0);
    layout.rowBytes = (std::int64_t(layout.width) * layout.depth + 7) / 8;
    const std::int64_t pixelsPerByte = kDensestBytesPerByte * 8 / layout.depth;
    const std::int64_t planeBytes = layout.rowBytes * layout.height * layout.planes;
    if (!RasterDescribable(layout.width, layout.height, std::int64_t(size), pixelsPerByte) ||
        planeBytes > std::int64_t(size) * kDensestBytesPerByte)
        return false;

    // Indexed pictures keep their palette in the colour-mode data: 256 reds, greens, blues.
    std::size_t at = kHeaderSize;
    const std::size_t colourData = at + 4;
    if (layout.mode == kIndexed && DWordBEAt(bytes, at) < 768) return false;
    if (!SkipSection(bytes, at, false) || !SkipSection(bytes, at, false) ||
        !SkipSection(bytes, at, layout.version == 2))
        return false;
    const std::uint16_t compression = WordBEAt(bytes, at);
    if (compression > 1 || at + 2 > size) return false;

    ScratchBytes planes{std::size_t(planeBytes)};
    LoadPlanes(bytes, at + 2, compression == 1, layout, planes.Bytes());
    image.SetSize(layout.width, layout.height);
    ConvertPixels(PlaneReader(planes.Bytes(), layout), layout, data + colourData, image);
    return true;
}
