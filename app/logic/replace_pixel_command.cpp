/*
 * Runs Replace Pixel on a clone of the shown picture. Because it works on a copy, the untouched
 * original can be stored as the undo copy before the result replaces it. The animation timer is
 * stopped before any change is made.
 */
#include "app/logic/replace_pixel_command.h"

#include <utility>

#include "app/logic/effect_controller.h"
#include "app/logic/open_pipeline.h"
#include "ops/colour/replace_pixel.h"

bool RunReplacePixel(EffectController& effects, OpenPipeline& pipeline, TPixel find, TPixel replace,
                     int threshold) {
    if (effects.Busy() || !pipeline.HasPicture()) return false;
    pipeline.AnimationTimer().stop();
    TBitmap32 result = pipeline.Bitmap().Clone();
    ReplacePixel(result, find, replace, threshold);
    effects.StoreUndo(pipeline.Bitmap());
    pipeline.ReplacePicture(std::move(result));
    pipeline.SetModified(true);
    return true;
}
