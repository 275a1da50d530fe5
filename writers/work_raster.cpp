#include "writers/work_raster.h"

#include "core/resampler.h"

void ResampleToQBitmap(const TBitmap32& source, TQBitmap& work, int width, int height) {
    // A stretch to the same size is a plain copy, as it is in the view.
    if (source.Width() == width && source.Height() == height) {
        CopyBitmap32ToQBitmap(source, work);
        return;
    }
    CopyBitmap32ToQBitmap(ResampleBitmap(source, width, height, ResamplerKernel::Mitchell), work);
}
