// Mapping a picture onto a palette: nearest colour, or Floyd-Steinberg error diffusion.
#include <algorithm>
#include <vector>

#include "ops/common/nearest_colour.h"
#include "ops/common/quantizer.h"

namespace {

constexpr TPixel kColourMask = 0x00FFFFFFu;
constexpr TPixel kOpaque = 0xFF000000u;

// Errors are kept in sixteenths, three channels per pixel, one row of them per picture row,
// with one spare pixel at each end for the shares that fall outside the picture.
class ErrorRow {
  public:
    explicit ErrorRow(int width) : values_((std::size_t(width) + 2) * 3, 0) {}
    int* At(int x) { return values_.data() + (std::ptrdiff_t(x) + 1) * 3; }

  private:
    std::vector<int> values_;
};

// Floyd-Steinberg over one row in one direction. The shares still open are held here rather
// than in memory: `ahead_` for the next pixel of the row, `belowBehind_` and `belowHere_` for
// the pixels below the previous and the current one. The pixel below the previous one is
// complete once the current pixel has added its share, so each value of the row below is
// written once and never read back.
class DiffusedRow {
  public:
    DiffusedRow(const TPixel* pixels, int y, int step, ErrorRow& fromAbove, ErrorRow& toBelow)
        : pixels_(pixels), y_(y), step_(step), fromAbove_(fromAbove), toBelow_(toBelow) {}

    template <typename Emit>
    void Visit(int x, NearestColour& nearest, Emit& emit) {
        const int* here = fromAbove_.At(x);
        const TPixel colour = pixels_[x];
        const int wanted[3] = {
            std::clamp(RedOf(colour) + ((here[0] + ahead_[0] + 8) >> 4), 0, 255),
            std::clamp(GreenOf(colour) + ((here[1] + ahead_[1] + 8) >> 4), 0, 255),
            std::clamp(BlueOf(colour) + ((here[2] + ahead_[2] + 8) >> 4), 0, 255)};
        const NearestColour::Entry& chosen = nearest.FindEntry(wanted[0], wanted[1], wanted[2]);
        emit(x, y_, static_cast<int>(chosen.index));
        const int got[3] = {chosen.red, chosen.green, chosen.blue};
        int* behindBelow = toBelow_.At(x - step_);
        for (int c = 0; c < 3; ++c) {
            const int error = wanted[c] - got[c];
            ahead_[c] = error * 7;
            behindBelow[c] = belowBehind_[c] + error * 3;
            belowBehind_[c] = belowHere_[c] + error * 5;
            belowHere_[c] = error;
        }
    }

    // After the last pixel: the pixel below it is complete; what lies beyond the edge is
    // dropped.
    void Finish(int lastX) { std::copy_n(belowBehind_, 3, toBelow_.At(lastX)); }

  private:
    const TPixel* pixels_;
    int y_, step_;
    ErrorRow& fromAbove_;
    ErrorRow& toBelow_;
    int ahead_[3] = {0, 0, 0}, belowBehind_[3] = {0, 0, 0}, belowHere_[3] = {0, 0, 0};
};

// Floyd-Steinberg with rows running alternately left to right and right to left, which keeps
// the error from drifting the same way on every row.
template <typename Emit>
void MapDiffused(PixelView picture, NearestColour& nearest, Emit& emit) {
    const int width = picture.width;
    ErrorRow first(width), second(width);
    ErrorRow* fromAbove = &first;
    ErrorRow* toBelow = &second;
    for (int y = 0; y < picture.height; ++y) {
        const int step = y % 2 == 0 ? 1 : -1;
        DiffusedRow row(picture.Row(y), y, step, *fromAbove, *toBelow);
        const int start = step > 0 ? 0 : width - 1;
        for (int i = 0, x = start; i < width; ++i, x += step) row.Visit(x, nearest, emit);
        row.Finish(start + (width - 1) * step);
        std::swap(fromAbove, toBelow);
    }
}

// Visits every pixel and hands (x, y, palette index) to `emit`.
template <typename Emit>
void MapPixels(PixelView picture, std::span<const TPixel> palette, Dither dither, Emit emit) {
    NearestColour nearest(palette);
    if (dither == Dither::FloydSteinberg) {
        MapDiffused(picture, nearest, emit);
        return;
    }
    for (int y = 0; y < picture.height; ++y) {
        const TPixel* row = picture.Row(y);
        TPixel previous = 0;
        int previousIndex = -1;
        for (int x = 0; x < picture.width; ++x) {
            const TPixel colour = row[x] & kColourMask;
            // Runs of one colour are common; one search serves the whole run.
            if (previousIndex < 0 || colour != previous)
                previous = colour, previousIndex = nearest.Find(colour);
            emit(x, y, previousIndex);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> MapToPalette(PixelView picture, std::span<const TPixel> palette,
                                       Dither dither) {
    if (palette.empty() || picture.PixelCount() == 0) return {};
    palette = palette.first(std::min<std::size_t>(palette.size(), 256));
    std::vector<std::uint8_t> indices(picture.PixelCount());
    const std::size_t width = std::size_t(picture.width);
    MapPixels(picture, palette, dither, [&](int x, int y, int index) {
        indices[std::size_t(y) * width + std::size_t(x)] = static_cast<std::uint8_t>(index);
    });
    return indices;
}

void MapToPaletteColours(PixelView picture, std::span<const TPixel> palette, Dither dither,
                         TPixel* output) {
    if (palette.empty() || picture.PixelCount() == 0) return;
    const std::size_t width = std::size_t(picture.width);
    MapPixels(picture, palette, dither, [&](int x, int y, int index) {
        output[std::size_t(y) * width + std::size_t(x)] = kOpaque | palette[index];
    });
}
