/*
 * Both commands wait for a running effect to be put in place before they touch the undo copy, so a
 * late effect result cannot overwrite what they set; the print layout is plain arithmetic on dots.
 */
#include "app/logic/capture_commands.h"

#include <algorithm>
#include <cmath>

#include "app/logic/effect_controller.h"
#include "app/logic/open_pipeline.h"

void ShowScreenshot(OpenPipeline& pipeline, EffectController& effects, TBitmap32 picture) {
    effects.WaitForEffect();
    effects.ClearUndo();
    pipeline.ShowCapturedPicture(std::move(picture), true);
}

void PastePicture(OpenPipeline& pipeline, EffectController& effects,
                  std::optional<TBitmap32> clipboard) {
    effects.WaitForEffect();
    const bool shown = pipeline.HasPicture();
    if (shown) effects.StoreUndo(pipeline.Bitmap());
    if (!clipboard || clipboard->Empty()) return;
    pipeline.ShowCapturedPicture(std::move(*clipboard), !shown);
}

QRect PrintRectangle(int width, int height, int pageWidth, int pageHeight) {
    constexpr int kMargins = 200;  // 100 dots on each side
    if (width <= 0 || height <= 0 || pageWidth <= kMargins || pageHeight <= kMargins) return {};
    // Example: a 1000 x 500 picture on a 4800 x 6600 page gives min(4600/1000, 6400/500) = 4.6, so
    // it prints as 4600 x 2300 dots at (100, 2150).
    const double scale =
        std::min(double(pageWidth - kMargins) / width, double(pageHeight - kMargins) / height);
    const int printedWidth = int(std::lround(width * scale));
    const int printedHeight = int(std::lround(height * scale));
    // A very thin picture can round to zero dots in one dimension; that also gives the empty
    // rectangle.
    if (printedWidth <= 0 || printedHeight <= 0) return {};
    return QRect((pageWidth - printedWidth) / 2, (pageHeight - printedHeight) / 2, printedWidth,
                 printedHeight);
}
