#include "readers/home/cpc_sprites.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

constexpr TPixel Opaque(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

const Palette256 kSixteenColours = [] {
    constexpr std::uint32_t kColours[16] = {
        0xF0F080, 0x000000, 0xF08000, 0x800000, 0x00F0F0, 0x000080, 0x8080F0, 0x0000F0,
        0xF0F0F0, 0x008000, 0x00F000, 0xF000F0, 0xF0F000, 0x808080, 0xF08080, 0xF00000};
    Palette256 palette{};
    for (std::size_t i = 0; i < std::size(kColours); ++i) palette[i] = Opaque(kColours[i]);
    return palette;
}();

const Palette256 kFourColours = [] {
    Palette256 palette{};
    palette[0] = Opaque(0xFFFFFF);
    palette[1] = Opaque(0x000000);
    palette[2] = Opaque(0xAAAAAA);
    palette[3] = Opaque(0x555555);
    return palette;
}();

constexpr std::uint8_t kNewLine = 0xFF, kEnd = 0x00, kModeSprite = 0x40;
constexpr std::uint8_t kSixteenColourMode = 5, kFourColourMode = 0;

enum class SpritePixels : std::uint8_t {
    kSixteenColours,  // four bits a pixel, the left one in the high nibble
    kFourColours,     // two bits a pixel, the leftmost in the highest pair
    kInterleaved,     // four pixels a byte, pixel k from bit 7 - k (low) and bit 3 - k (high)
};

struct Sprite {
    SpritePixels pixels;
    std::int64_t width, height;
    std::size_t data;       // where its rows start
    std::size_t available;  // bytes of them the file holds
    bool startsLine;

    int BitsPerPixel() const { return pixels == SpritePixels::kSixteenColours ? 4 : 2; }
    std::size_t RowBytes() const { return (std::size_t(width) * BitsPerPixel() + 7) / 8; }
};

enum class WalkEnd : std::uint8_t { kDone, kBadMode };

// Calls `visit` with every sprite in the file, in order. Reading stops at the end record, at
// the end of the file, and after a sprite whose rows the file cuts short.
template <typename Visit>
WalkEnd WalkSprites(std::span<const std::uint8_t> bytes, Visit&& visit) {
    bool newLine = false, first = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint8_t type = bytes[at];
        if (type == kEnd) break;
        if (type == kNewLine) {
            at += 3;
            newLine = true;
            continue;
        }
        Sprite sprite{};
        if (type == kModeSprite) {
            const std::uint8_t mode = ByteAt(bytes, at + 1);
            if (mode != kSixteenColourMode && mode != kFourColourMode) return WalkEnd::kBadMode;
            if (bytes.size() - at < 8) break;
            sprite.pixels = mode == kSixteenColourMode ? SpritePixels::kSixteenColours
                                                       : SpritePixels::kFourColours;
            sprite.width = WordAt(bytes, at + 4);
            sprite.height = WordAt(bytes, at + 6);
            at += 8;
        } else {
            if (bytes.size() - at < 3) break;
            sprite.pixels = SpritePixels::kInterleaved;
            sprite.width = bytes[at + 1];
            sprite.height = bytes[at + 2];
            at += 3;
        }
        // A new line before the first sprite has no line above it to go below.
        sprite.startsLine = newLine && !first;
        newLine = first = false;
        const std::size_t size = sprite.RowBytes() * std::size_t(sprite.height);
        sprite.data = at;
        sprite.available = std::min(size, bytes.size() - at);
        visit(sprite);
        if (sprite.available < size) break;
        at += size;
    }
    return WalkEnd::kDone;
}

// The pixels of one interleaved byte.
void PutInterleaved(std::uint8_t byte, TPixel* out, int count) {
    for (int k = 0; k < count; ++k) {
        const unsigned low = (byte >> (7 - k)) & 1, high = (byte >> (3 - k)) & 1;
        out[k] = kFourColours[low | high << 1];
    }
}

// Draws the sprite with its top left corner at (left, top), cut at the raster's edges.
void DrawSprite(std::span<const std::uint8_t> bytes, const Sprite& sprite, std::int64_t left,
                std::int64_t top, TQBitmap& image, std::vector<TPixel>& row) {
    const std::int64_t visible = std::min(sprite.width, image.Width() - left);
    if (visible <= 0) return;
    const std::size_t rowBytes = sprite.RowBytes();
    row.resize(std::size_t(sprite.width));
    for (std::int64_t y = 0; y < sprite.height && top + y < image.Height(); ++y) {
        const std::size_t offset = std::size_t(y) * rowBytes;
        if (offset >= sprite.available) break;
        const std::uint8_t* source = bytes.data() + sprite.data + offset;
        const int count = WholePixels(std::int64_t(sprite.available - offset),
                                      sprite.BitsPerPixel(), int(sprite.width));
        switch (sprite.pixels) {
            case SpritePixels::kSixteenColours:
                ConvertPackedIndexRow(source, 4, kSixteenColours, row.data(), count);
                break;
            case SpritePixels::kFourColours:
                ConvertPackedIndexRow(source, 2, kFourColours, row.data(), count);
                break;
            case SpritePixels::kInterleaved:
                for (int x = 0; x < count; x += 4)
                    PutInterleaved(source[x / 4], row.data() + x, std::min(4, count - x));
                break;
        }
        std::copy_n(row.data(), std::min<std::int64_t>(count, visible),
                    image.ScanLine(int(top + y)) + left);
    }
}

}  // namespace

ReadResult ReadCpcSprites(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    std::int64_t width = 0, height = 0, lines = 0;
    const WalkEnd end = WalkSprites(bytes, [&](const Sprite& sprite) {
        if (lines == 0 || sprite.startsLine) {
            height += sprite.height;
            ++lines;
        }
        if (!sprite.startsLine) width += sprite.width;
    });
    if (end == WalkEnd::kBadMode) return kReadCannotOpen;
    // Every line after the first widens the picture by the sprites that continue it, so a
    // collection of n lines may cover up to n times the pixels its data holds.
    if (!RasterDescribable(width, height, file.Size(), 4 * std::max<std::int64_t>(lines, 1)))
        return kReadCannotOpen;

    image.SetSize(int(width), int(height));
    std::vector<TPixel> row;
    std::int64_t left = 0, lineTop = 0, nextLineTop = 0;
    bool first = true;
    WalkSprites(bytes, [&](const Sprite& sprite) {
        if (first || sprite.startsLine) {
            first = false;
            lineTop = nextLineTop;
            nextLineTop += sprite.height;
            left = 0;
        }
        DrawSprite(bytes, sprite, left, lineTop, image, row);
        left += sprite.width;
    });
    return kReadOk;
}
