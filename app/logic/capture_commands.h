// Pictures that come in other than by opening a file (screenshots, the clipboard), and the
// page layout of a print.
#pragma once

#include <QRect>
#include <optional>

#include "core/bitmap32.h"

class EffectController;
class OpenPipeline;

// A screenshot becomes the picture: the undo copy goes, the picture is a new, modified,
// unnamed BMP picture.
void ShowScreenshot(OpenPipeline& pipeline, EffectController& effects, TBitmap32 picture);

// "Paste from Clipboard": a shown picture goes to the undo copy first (also when the
// clipboard holds no picture). The clipboard's picture, when there is one, replaces it and
// keeps its file name and format; with nothing shown before it is a new BMP picture.
void PastePicture(OpenPipeline& pipeline, EffectController& effects,
                  std::optional<TBitmap32> clipboard);

// Where a width x height picture goes on a page of pageWidth x pageHeight dots: as large as
// fits with 100 dots free on each side of the limiting dimension (small pictures are
// enlarged), centred. Empty when the page leaves no room inside its margins.
QRect PrintRectangle(int width, int height, int pageWidth, int pageHeight);
// A picture wider than high is printed in landscape.
inline bool PrintsInLandscape(int width, int height) {
    return width > height;
}
