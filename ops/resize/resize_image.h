// Resize Image: the picture stretched to a new width and height with one of the resampler's
// kernels, chosen by the name the Resize window's "Method" list shows.
#pragma once

#include <array>
#include <string_view>

#include "core/bitmap32.h"
#include "core/resampler.h"

// The largest width or height the resize effects make; larger sizes would ask for pictures of
// gigabytes (16000 % of a large picture).
constexpr int kMaxResizeSide = 16000;

// True when width x height is a size the resize effects make: 1..kMaxResizeSide each.
constexpr bool ResizeSideFits(int side) {
    return side >= 1 && side <= kMaxResizeSide;
}

// The "Method" list in its order; the last, "Lanczos", is preselected.
constexpr std::array<std::string_view, 9> kResamplerNames = {
    "Nearest Neighbor", "Cubic", "Mitchell", "Hermite", "Spline",
    "Blackman",         "Hann",  "Hamming",  "Lanczos"};

// The kernel of a name of the list; "Nearest Neighbor" is the box kernel and any name not in
// the list is Lanczos.
ResamplerKernel ResamplerByName(std::string_view name);

// Stretches the whole picture onto width x height (the aspect ratio follows the numbers) with
// the named kernel. A size outside 1..kMaxResizeSide on either side, or one that cannot be
// allocated, leaves the picture as it is.
void ResizeImage(TBitmap32& bitmap, int width, int height, std::string_view resamplerName);
