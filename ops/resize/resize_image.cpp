/*
 * Looks up a resampler kernel by its Method-list name and replaces the picture with its resampled
 * copy, keeping the old one on an out-of-range size or a failed allocation.
 */
#include "ops/resize/resize_image.h"

#include <new>
#include <utility>

ResamplerKernel ResamplerByName(std::string_view name) {
    // Same order as kResamplerNames, so a name's index picks its kernel; the static_assert checks
    // only that the lengths match.
    static constexpr ResamplerKernel kKernels[] = {
        ResamplerKernel::Box,     ResamplerKernel::Cubic,   ResamplerKernel::Mitchell,
        ResamplerKernel::Hermite, ResamplerKernel::Spline,  ResamplerKernel::Blackman,
        ResamplerKernel::Hann,    ResamplerKernel::Hamming, ResamplerKernel::Lanczos};
    static_assert(std::size(kKernels) == kResamplerNames.size());
    for (std::size_t i = 0; i < kResamplerNames.size(); ++i)
        if (kResamplerNames[i] == name) return kKernels[i];
    return ResamplerKernel::Lanczos;
}

void ResizeImage(TBitmap32& bitmap, int width, int height, std::string_view resamplerName) {
    if (!ResizeSideFits(width) || !ResizeSideFits(height)) return;
    try {
        bitmap = ResampleBitmap(bitmap, width, height, ResamplerByName(resamplerName));
    } catch (const std::bad_alloc&) {
        // Too large for this machine: the picture stays as it was.
    }
}
