#include "ops/common/quantizer.h"

#include <algorithm>
#include <bit>

#include "ops/common/wu_palette.h"

namespace {

constexpr TPixel kColourMask = 0x00FFFFFFu;
constexpr TPixel kOpaque = 0xFF000000u;

// A small open-addressed set of 24-bit colours, sized for the few hundred colours a palette
// can hold; it never grows, as the collection stops once the palette is known not to fit.
class ColourSet {
  public:
    explicit ColourSet(std::size_t most)
        : slots_(std::bit_ceil(std::max<std::size_t>(64, most * 4)), kEmpty),
          mask_(slots_.size() - 1) {}

    // True when the colour was not in the set before.
    bool Insert(TPixel colour) {
        colour &= kColourMask;
        for (std::size_t i = Hash(colour);; i = (i + 1) & mask_) {
            if (slots_[i] == colour) return false;
            if (slots_[i] == kEmpty) {
                slots_[i] = colour;
                return true;
            }
        }
    }

  private:
    static constexpr TPixel kEmpty = 0xFFFFFFFFu;  // no 24-bit colour has the top byte set
    std::size_t Hash(TPixel colour) const { return (colour * 0x9E3779B1u >> 8) & mask_; }

    std::vector<TPixel> slots_;
    std::size_t mask_;
};

// Appends to `colours` the picture's distinct colours that are not in `known`, in order of
// first appearance; false as soon as there are more than `room` of them.
bool CollectColours(PixelView picture, std::size_t room, std::span<const TPixel> known,
                    TPalette& colours) {
    ColourSet seen(room + known.size() + 1);
    for (TPixel colour : known) seen.Insert(colour);
    TPixel previous = 0;
    bool havePrevious = false;
    for (int y = 0; y < picture.height; ++y) {
        const TPixel* row = picture.Row(y);
        for (int x = 0; x < picture.width; ++x) {
            const TPixel colour = row[x] & kColourMask;
            if (havePrevious && colour == previous) continue;  // runs of one colour are common
            previous = colour, havePrevious = true;
            if (!seen.Insert(colour)) continue;
            if (colours.size() >= room) return false;
            colours.push_back(kOpaque | colour);
        }
    }
    return true;
}

}  // namespace

TPalette BuildPalette(PixelView picture, int maxColours, std::span<const TPixel> fixedColours) {
    const std::size_t limit = static_cast<std::size_t>(std::clamp(maxColours, 1, 256));
    TPalette palette;
    ColourSet inPalette(limit);
    for (TPixel colour : fixedColours) {
        if (palette.size() == limit) break;
        if (inPalette.Insert(colour)) palette.push_back(kOpaque | (colour & kColourMask));
    }
    const std::size_t room = limit - palette.size();
    if (picture.PixelCount() == 0) return palette;

    TPalette exact;
    if (CollectColours(picture, room, palette, exact)) {
        palette.insert(palette.end(), exact.begin(), exact.end());
        return palette;
    }
    if (room == 0) return palette;
    // Two boxes can round to the same mean, or to a fixed colour; each colour is kept once.
    for (TPixel colour : WuPalette(picture, static_cast<int>(room)))
        if (inPalette.Insert(colour)) palette.push_back(colour);
    return palette;
}
