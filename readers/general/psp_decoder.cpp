#include "readers/general/psp_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

// The file: a 32-byte signature, the major and minor version (16-bit), then blocks. A block
// is "~BK" and a zero byte, a 16-bit id, and its length (32-bit); version 5 files (major 3)
// put an "initial data" length before the total one, and their fixed fields lie in that
// initial data, where later versions lead each group of fields with its own 32-bit size.
// All numbers are little-endian.
constexpr char kSignature[] = "Paint Shop Pro Image File\n\x1a";
constexpr std::size_t kSignatureSize = 27;
constexpr std::size_t kFirstBlockAt = 36;
constexpr std::uint32_t kBlockMagic = 0x004B427E;  // "~BK\0"

enum BlockId : std::uint16_t {
    kImageAttributes = 0,
    kPalette = 2,
    kLayerBank = 3,
    kLayer = 4,
    kChannel = 5,
    kCompositeImage = 9,
    kCompositeBank = 16,
    kCompositeAttributes = 17,
};

enum Compression : std::uint16_t { kPlain = 0, kRunLength = 1, kLz77 = 2 };

// Channel roles: the bitmap type says what a channel belongs to, the channel type which
// colour it holds (index 0, then red 1, green 2 and blue 3).
constexpr std::uint16_t kBitmapImage = 0, kBitmapTransparencyMask = 1;
constexpr std::uint16_t kChannelIndex = 0, kChannelRed = 1, kChannelBlue = 3;

// zlib packs up to 1032 bytes into one.
constexpr std::int64_t kDensestPixelsPerByte = 1032;

struct Block {
    std::uint16_t id = 0;
    std::size_t fields = 0;  // the fixed fields (version 5: the initial data)
    std::size_t fieldsEnd = 0;
    std::size_t end = 0;
};

class BlockReader {
  public:
    BlockReader(std::span<const std::uint8_t> bytes, bool version5)
        : bytes_(bytes), version5_(version5) {}

    // The block at `at` when one starts there and fits in `limit`.
    bool Read(std::size_t at, std::size_t limit, Block& block) const {
        const std::size_t header = version5_ ? 14 : 10;
        if (at + header > limit || DWordAt(bytes_, at) != kBlockMagic) return false;
        block.id = WordAt(bytes_, at + 4);
        const std::uint32_t total = DWordAt(bytes_, at + header - 4);
        block.fields = at + header;
        if (total > limit - block.fields) return false;
        block.end = block.fields + total;
        // Later versions lead the fields with their own size, which counts itself.
        const std::uint32_t fieldsSize =
            version5_ ? DWordAt(bytes_, at + 6) : DWordAt(bytes_, block.fields);
        block.fieldsEnd = block.fields + std::min<std::size_t>(fieldsSize, total);
        if (!version5_) block.fields += 4;
        return true;
    }

    bool Version5() const { return version5_; }

  private:
    std::span<const std::uint8_t> bytes_;
    bool version5_;
};

// Canvas coordinates, right and bottom exclusive; the fields are signed 32-bit numbers, kept
// wider here so that no difference of two of them overflows.
struct Rect {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return int(right - left); }
    int Height() const { return int(bottom - top); }
};

Rect ReadRect(std::span<const std::uint8_t> bytes, std::size_t at) {
    auto field = [&](std::size_t k) { return std::int64_t(std::int32_t(DWordAt(bytes, at + k))); };
    return {field(0), field(4), field(8), field(12)};
}

// Unpacks a channel into `out` (bytes it does not reach stay 0).
void UnpackChannel(std::span<const std::uint8_t> packed, Compression compression,
                   std::span<std::uint8_t> out) {
    if (compression == kPlain) {
        std::copy_n(packed.begin(), std::min(packed.size(), out.size()), out.begin());
    } else if (compression == kRunLength) {
        // A count above 128 repeats the next byte count - 128 times; otherwise that many bytes
        // follow as they are.
        std::size_t in = 0, written = 0;
        while (in < packed.size() && written < out.size()) {
            const std::size_t count = packed[in++];
            if (count > 128) {
                if (in >= packed.size()) break;
                const std::size_t n = std::min(count - 128, out.size() - written);
                std::fill_n(out.begin() + std::ptrdiff_t(written), n, packed[in++]);
                written += n;
            } else {
                const std::size_t n = std::min({count, packed.size() - in, out.size() - written});
                std::copy_n(packed.begin() + std::ptrdiff_t(in), n,
                            out.begin() + std::ptrdiff_t(written));
                in += count;
                written += n;
            }
        }
    } else {
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK) return;
        stream.next_in = const_cast<Bytef*>(packed.data());
        stream.avail_in = uInt(std::min<std::size_t>(packed.size(), 0x7FFFFFFF));
        stream.next_out = out.data();
        stream.avail_out = uInt(std::min<std::size_t>(out.size(), 0x7FFFFFFF));
        inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
    }
}

struct PspPicture {
    int width = 0, height = 0;
    int depth = 0;
    Compression compression = kPlain;
    bool grey = false;
    Palette256 palette{};
};

// One layer or composite: its planes (index or red, green, blue, and alpha) over `rect`.
struct Planes {
    Rect rect;
    std::array<std::vector<std::uint8_t>, 4> plane;
    bool alpha = false;
};

// Reads the channel blocks between `at` and `end` into `planes`.
void ReadChannels(std::span<const std::uint8_t> bytes, const BlockReader& blocks, std::size_t at,
                  std::size_t end, const PspPicture& picture, Planes& planes) {
    const std::size_t area = std::size_t(planes.rect.Width()) * std::size_t(planes.rect.Height());
    Block channel;
    for (; blocks.Read(at, end, channel); at = channel.end) {
        if (channel.id != kChannel) continue;
        const std::uint32_t packedSize = DWordAt(bytes, channel.fields);
        const std::uint16_t bitmapType = WordAt(bytes, channel.fields + 8);
        const std::uint16_t channelType = WordAt(bytes, channel.fields + 10);
        int target = -1;
        if (bitmapType == kBitmapTransparencyMask) {
            target = 3;
            planes.alpha = true;
        } else if (bitmapType == kBitmapImage && channelType <= kChannelBlue) {
            target = channelType == kChannelIndex ? 0 : channelType - kChannelRed;
        }
        if (target < 0) continue;
        std::vector<std::uint8_t>& plane = planes.plane[std::size_t(target)];
        plane.assign(area, 0);
        const std::span<const std::uint8_t> packed =
            BytesFrom(bytes, channel.fieldsEnd)
                .first(std::min<std::size_t>(
                    packedSize, channel.end - std::min(channel.end, channel.fieldsEnd)));
        UnpackChannel(packed, picture.compression, plane);
    }
}

// Paints `planes` over the raster with the layer's opacity.
void Paint(const Planes& planes, const PspPicture& picture, std::uint8_t opacity, TQBitmap& image) {
    const Rect& r = planes.rect;
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            const int cx = int(r.left) + x, cy = int(r.top) + y;
            if (!image.Contains(cx, cy)) continue;
            const std::size_t i = std::size_t(y) * std::size_t(r.Width()) + std::size_t(x);
            auto sample = [&](int p) {
                const auto& plane = planes.plane[std::size_t(p)];
                return plane.empty() ? std::uint8_t(0) : plane[i];
            };
            TPixel colour;
            if (picture.depth == 24)
                colour = PackARGB(sample(0), sample(1), sample(2), 255);
            else if (picture.grey)
                colour = PackARGB(sample(0), sample(0), sample(0), 255);
            else
                colour = picture.palette[sample(0)] | 0xFF000000u;
            const int alpha = (planes.alpha ? sample(3) : 255) * opacity / 255;
            const TPixel under = image.GetPixel(cx, cy);
            const int underAlpha = AlphaOf(under);
            const int outAlpha = alpha + underAlpha * (255 - alpha) / 255;
            if (outAlpha == 0) continue;
            auto mix = [&](int top, int bottom) {
                return std::uint8_t(
                    (top * alpha + bottom * underAlpha * (255 - alpha) / 255 + outAlpha / 2) /
                    outAlpha);
            };
            image.SetPixel(
                cx, cy,
                PackARGB(mix(RedOf(colour), RedOf(under)), mix(GreenOf(colour), GreenOf(under)),
                         mix(BlueOf(colour), BlueOf(under)), std::uint8_t(outAlpha)));
        }
    }
}

bool RectInside(const Rect& r, const PspPicture& picture) {
    return r.left >= 0 && r.top >= 0 && r.right <= picture.width && r.bottom <= picture.height &&
           r.right > r.left && r.bottom > r.top;
}

void ReadLayer(std::span<const std::uint8_t> bytes, const BlockReader& blocks, const Block& layer,
               const PspPicture& picture, TQBitmap& image) {
    Planes planes;
    std::uint8_t opacity = 255;
    bool visible = true;
    std::size_t channelsAt = layer.fieldsEnd;
    if (blocks.Version5()) {
        // A 256-byte name, the type, the layer and saved rectangles, opacity, blending mode,
        // the visible flag.
        planes.rect = ReadRect(bytes, layer.fields + 273);
        opacity = ByteAt(bytes, layer.fields + 289);
        visible = ByteAt(bytes, layer.fields + 291) != 0;
    } else {
        // The name's length and the name, the type, the layer and saved rectangles, opacity,
        // blending mode, flags (bit 0: visible); then a group with the channel counts.
        const std::size_t at = layer.fields + 2 + WordAt(bytes, layer.fields);
        planes.rect = ReadRect(bytes, at + 17);
        opacity = ByteAt(bytes, at + 33);
        visible = (ByteAt(bytes, at + 35) & 1) != 0;
        channelsAt = std::min<std::size_t>(layer.end, channelsAt + DWordAt(bytes, channelsAt));
    }
    if (!visible || !RectInside(planes.rect, picture)) return;
    ReadChannels(bytes, blocks, channelsAt, layer.end, picture, planes);
    Paint(planes, picture, opacity, image);
}

// The full-size composite image of a composite bank, when there is one that is not JPEG.
bool ReadComposite(std::span<const std::uint8_t> bytes, const BlockReader& blocks,
                   const Block& bank, PspPicture& picture, TQBitmap& image) {
    bool fullSize = false;
    Block block;
    for (std::size_t at = bank.fieldsEnd; blocks.Read(at, bank.end, block); at = block.end) {
        if (block.id == kCompositeAttributes) {
            // Width, height, bit depth, compression, planes, colours, type (0: the picture).
            fullSize = WordAt(bytes, block.fields + 18) == 0 &&
                       int(DWordAt(bytes, block.fields)) == picture.width &&
                       int(DWordAt(bytes, block.fields + 4)) == picture.height &&
                       WordAt(bytes, block.fields + 8) == picture.depth &&
                       WordAt(bytes, block.fields + 10) <= kLz77;
            if (fullSize) picture.compression = Compression(WordAt(bytes, block.fields + 10));
        } else if (block.id == kCompositeImage && fullSize) {
            Planes planes;
            planes.rect = {0, 0, picture.width, picture.height};
            // The composite's own palette block, when it has one, comes before its channels.
            ReadChannels(bytes, blocks, block.fieldsEnd, block.end, picture, planes);
            Paint(planes, picture, 255, image);
            return true;
        }
    }
    return false;
}

void ReadPalette(std::span<const std::uint8_t> bytes, const Block& block, PspPicture& picture) {
    const std::uint32_t entries = DWordAt(bytes, block.fields);
    for (std::size_t i = 0; i < std::min<std::uint32_t>(entries, 256); ++i) {
        const std::size_t at = block.fields + 4 + 4 * i;  // blue, green, red, unused
        if (at + 4 > block.end) break;
        picture.palette[i] =
            PackARGB(ByteAt(bytes, at + 2), ByteAt(bytes, at + 1), ByteAt(bytes, at), 255);
    }
}

}  // namespace

bool DecodePsp(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (size < kFirstBlockAt || std::memcmp(data, kSignature, kSignatureSize) != 0) return false;
    const std::uint16_t major = WordAt(bytes, 32);
    if (major < 3) return false;
    const BlockReader blocks(bytes, major == 3);

    PspPicture picture;
    bool sized = false;
    Block block;
    for (std::size_t at = kFirstBlockAt; blocks.Read(at, size, block); at = block.end) {
        if (block.id == kImageAttributes && !sized) {
            // Width, height, resolution (8 bytes) and its unit, compression, bit depth.
            picture.width = int(DWordAt(bytes, block.fields));
            picture.height = int(DWordAt(bytes, block.fields + 4));
            picture.compression = Compression(WordAt(bytes, block.fields + 17));
            picture.depth = WordAt(bytes, block.fields + 19);
            picture.grey = ByteAt(bytes, block.fields + 27) != 0;
            if (picture.compression > kLz77 || (picture.depth != 8 && picture.depth != 24))
                return false;
            if (!RasterDescribable(picture.width, picture.height, std::int64_t(size),
                                   kDensestPixelsPerByte))
                return false;
            image.SetSize(picture.width, picture.height);
            sized = true;
        } else if (block.id == kPalette) {
            ReadPalette(bytes, block, picture);
        } else if (block.id == kCompositeBank && sized) {
            // A composite replaces whatever the layers painted.
            PspPicture composite = picture;
            TQBitmap flat(picture.width, picture.height);
            if (ReadComposite(bytes, blocks, block, composite, flat)) {
                image = std::move(flat);
                return true;
            }
        } else if (block.id == kLayerBank && sized) {
            Block layer;
            for (std::size_t in = block.fieldsEnd; blocks.Read(in, block.end, layer);
                 in = layer.end)
                if (layer.id == kLayer) ReadLayer(bytes, blocks, layer, picture, image);
        }
    }
    return sized;
}
