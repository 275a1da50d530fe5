#include "ops/dither/gray_levels.h"

#include "ops/common/to_gray.h"
#include "ops/dither/error_diffusion.h"

namespace {

constexpr EdgeMargins kWholePicture{0, 0, 0, 0};

// Every pixel is visited, so every pixel ends on a level; the kernel's guard only decides
// which pixels pass their remainder on. The remainder is never negative, as levels round down.
template <const DiffusionKernel& Kernel, bool Spread>
void QuantizeGray(TQBitmap& bitmap, int levels) {
    ToGray(bitmap);
    if (levels > 128) return;
    const int step = 256 / (levels < 2 ? 2 : levels);
    const auto settle = [step](std::uint8_t* pixel, int gray) {
        const int level = gray - gray % step;
        pixel[ByteOf(Channel::Red)] = pixel[ByteOf(Channel::Green)] = pixel[ByteOf(Channel::Blue)] =
            static_cast<std::uint8_t>(level);
        // Reporting the gray itself as the level leaves no remainder to spread.
        return Spread ? level : gray;
    };
    DiffusionPass<Kernel>(bitmap, Channel::Red, kWholePicture, settle);
}

}  // namespace

void GrayLevels(TQBitmap& bitmap, int levels) {
    QuantizeGray<kFloydSteinbergKernel, false>(bitmap, levels);
}
void GrayLevelsFloyd(TQBitmap& bitmap, int levels) {
    QuantizeGray<kFloydSteinbergKernel, true>(bitmap, levels);
}
void GrayLevelsJarvis(TQBitmap& bitmap, int levels) {
    QuantizeGray<kJarvisKernel, true>(bitmap, levels);
}
void GrayLevelsStucki(TQBitmap& bitmap, int levels) {
    QuantizeGray<kStuckiKernel, true>(bitmap, levels);
}
