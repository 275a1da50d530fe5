/*
 * Picks the PNG colour type and depth from one pass over the pixels. Survey notes whether the
 * picture is gray and opaque, which gray depths fit, and up to 257 colours in first-seen order.
 * ChoosePngLayout then takes the first layout that fits: opaque gray, palette, gray with alpha,
 * then RGB.
 */
#include "writers/standard/png_layout.h"

#include <algorithm>

namespace {

struct PixelSurvey {
    bool gray = true;
    bool opaque = true;
    // Gray levels seen as multiples of 255/1, 255/3 and 255/15: the depths 1, 2 and 4 fit.
    bool fitsDepth[3] = {true, true, true};
    ColourNumbers colours;  // up to 257, then the palette is out
    std::vector<TPixel> seen;
};

PixelSurvey Survey(PixelView image) {
    PixelSurvey survey;
    const TPixel* pixel = image.Bits();
    const TPixel* end = pixel + image.PixelCount();
    // Complementing the first pixel makes it differ from `previous`, so it is always surveyed;
    // reading it needs the nonempty picture that ChoosePngLayout checks for.
    TPixel previous = ~*pixel;
    for (; pixel != end; ++pixel) {
        const TPixel p = *pixel;
        if (p == previous) continue;  // runs of one colour cost one comparison
        previous = p;
        const std::uint8_t red = RedOf(p);
        if (AlphaOf(p) != 255) survey.opaque = false;
        if (red != GreenOf(p) || red != BlueOf(p)) survey.gray = false;
        if (survey.gray) {
            // Levels 0, 85 and 255 fail the test of 255 at 85 but pass the test of 85, so the gray
            // is stored at 2 bits.
            if (red % 255 != 0) survey.fitsDepth[0] = false;
            if (red % 85 != 0) survey.fitsDepth[1] = false;
            if (red % 17 != 0) survey.fitsDepth[2] = false;
        }
        const std::size_t before = survey.colours.Size();
        // Insert returns true for a colour it already holds, so only a growth in Size appends to
        // `seen`; insertion stops once 257 colours are in.
        if (before <= 256 && survey.colours.Insert(p, 0) && survey.colours.Size() > before)
            survey.seen.push_back(p);
        // At this point the answer is RgbAlpha whatever the remaining pixels hold.
        if (!survey.gray && !survey.opaque && survey.colours.Size() > 256) break;
    }
    return survey;
}

int PaletteDepth(std::size_t count) {
    if (count <= 2) return 1;
    if (count <= 4) return 2;
    if (count <= 16) return 4;
    return 8;
}

}  // namespace

PngLayout ChoosePngLayout(PixelView image) {
    PngLayout layout;
    // An empty picture keeps the defaults, RGB at 8 bits.
    if (image.PixelCount() == 0) return layout;
    const PixelSurvey survey = Survey(image);
    if (survey.gray && survey.opaque) {
        layout.colourType = PngColourType::Gray;
        layout.bitDepth = survey.fitsDepth[0]   ? 1
                          : survey.fitsDepth[1] ? 2
                          : survey.fitsDepth[2] ? 4
                                                : 8;
        return layout;
    }
    if (survey.colours.Size() <= 256) {
        layout.colourType = PngColourType::Palette;
        layout.bitDepth = PaletteDepth(survey.colours.Size());
        layout.palette = survey.seen;
        // Translucent entries first, then by value, so the same picture always gives the same file.
        std::sort(layout.palette.begin(), layout.palette.end(), [](TPixel a, TPixel b) {
            const bool aOpaque = AlphaOf(a) == 255, bOpaque = AlphaOf(b) == 255;
            return aOpaque != bOpaque ? bOpaque : a < b;
        });
        return layout;
    }
    if (survey.gray) {
        layout.colourType = PngColourType::GrayAlpha;
        return layout;
    }
    layout.colourType = survey.opaque ? PngColourType::Rgb : PngColourType::RgbAlpha;
    return layout;
}
