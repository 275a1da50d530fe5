// The kernel resampler shared by the view, Resize and the writers: a separable two-pass
// stretch of a display bitmap with one of nine kernels. Every channel, alpha included, is
// filtered on its own (pixels are not premultiplied).
#pragma once

#include "core/bitmap32.h"

enum class ResamplerKernel {
    Box,
    Cubic,
    Mitchell,
    Hermite,
    Spline,
    Blackman,
    Hann,
    Hamming,
    Lanczos
};

// The kernel's value at distance x, and the distance beyond which it is 0.
double KernelValue(ResamplerKernel kernel, double x);
double KernelRadius(ResamplerKernel kernel);

// Stretches all of `source` onto a new width x height bitmap; the aspect ratio is not kept.
// An empty source gives a transparent bitmap of the target size.
TBitmap32 ResampleBitmap(const TBitmap32& source, int width, int height, ResamplerKernel kernel);
