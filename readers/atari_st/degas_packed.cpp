#include "readers/atari_st/degas_packed.h"

#include <array>

#include "readers/atari_st/planes.h"
#include "readers/common/pack_bits.h"

namespace {

constexpr std::size_t kPalette = 2;
constexpr int kPaletteWords = 16;
constexpr std::size_t kPacked = 34;
// The packed data leaves room for what follows it (the colour-cycling data); counted from the
// start of the file, it ends this many bytes before the end.
constexpr std::size_t kAfterPacked = 30;
constexpr std::size_t kScreenBytes = 32000;

}  // namespace

ReadResult ReadStPackedDegasLayout(const StPackedDegasLayout& layout, TQFile& file,
                                   TQBitmap& image) {
    const StBytes bytes = file.Bytes();
    if (!layout.check.Accepts(bytes)) return kReadCannotOpen;
    std::array<std::uint8_t, kScreenBytes> screen{};
    if (bytes.size() > kPacked + kAfterPacked)
        UnpackPackBits(bytes.subspan(kPacked, bytes.size() - kPacked - kAfterPacked), screen);
    DrawStLinePlanes(screen, layout.width, layout.height, layout.planes,
                     ReadStPalette(bytes, kPalette, kPaletteWords, layout.levels), image);
    return kReadOk;
}
