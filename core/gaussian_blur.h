// The Gaussian blur of the view and of the Blur effect.
#pragma once

#include "core/bitmap32.h"

// One box pass: weight 1 on the offsets -radius .. radius and `end` (0 <= end < 1) on
// -(radius+1) and radius+1, the whole divided by 2 * radius + 1 + 2 * end. The fractional ends
// let three passes reach any variance, not only those of whole-pixel boxes.
struct BlurBox {
    int radius = 0;
    double end = 0;

    double Variance() const;
};

// The box that, applied three times, has the variance of a Gaussian of deviation `sigma`.
BlurBox BoxForGaussian(double sigma);

// Larger radii blur as this one: each core's band of rows keeps about 3 * radius rows of work
// space, at 16 bytes a pixel.
constexpr double kMaxBlurRadius = 200;

// Blurs with a Gaussian of standard deviation radius / 2, approximated by three box passes
// across and three down. Colour is weighted by alpha, so that transparent pixels do not darken
// their opaque neighbours; beyond the edges the edge pixels repeat. A radius below 1 leaves the
// picture unchanged.
void GaussianBlur(TBitmap32& bitmap, double radius);
