// "Replace Pixel" on the shown picture: the old picture becomes the undo copy and the change
// marks the picture modified, so closing asks to save it as after any effect.
#pragma once

#include "core/pixel.h"

class EffectController;
class OpenPipeline;

// Replaces every pixel within `threshold` of `find` by `replace` (made opaque). False, with
// nothing changed, without a picture or while an effect is still running.
bool RunReplacePixel(EffectController& effects, OpenPipeline& pipeline, TPixel find, TPixel replace,
                     int threshold);
