// The kernel resampler shared by the view, Resize and the writers: a separable two-pass
// stretch of a display bitmap with one of nine kernels. Every channel, alpha included, is
// filtered on its own (pixels are not premultiplied).
#pragma once

#include <cstddef>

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

// The pixels [left, left + width) x [top, top + height) of
// ResampleBitmap(source, targetWidth, targetHeight, kernel), exactly, computed from only the
// weights and source rows that rectangle needs: row y of it goes to out + y * outStride. The
// rectangle must lie inside targetWidth x targetHeight; the source must not be empty.
void ResampleRegion(const TBitmap32& source, int targetWidth, int targetHeight,
                    ResamplerKernel kernel, int left, int top, int width, int height, TPixel* out,
                    std::ptrdiff_t outStride);

// The same as a width x height bitmap; pixels of the rectangle outside the stretched picture
// (and all of them for an empty source or target) are 0.
TBitmap32 ResampleRegion(const TBitmap32& source, int targetWidth, int targetHeight,
                         ResamplerKernel kernel, int left, int top, int width, int height);
