#include "readers/home/sam_coupe.h"

#include "readers/common/pixel_rows.h"

ReadResult ReadSamMode4(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 24617;
    constexpr int kWidth = 256, kHeight = 192;
    constexpr std::size_t kColours = std::size_t(kWidth / 2 * kHeight);
    if (file.Size() != kSize) return kReadCannotOpen;
    const std::uint8_t* bytes = file.Bytes().data();
    // The top bit of a colour register is not part of the colour.
    Palette256 palette{};
    for (std::size_t i = 0; i < 16; ++i) palette[i] = SamCoupeColour(bytes[kColours + i] & 0x7F);
    image.SetSize(kWidth, kHeight);
    // Two pixels a byte, the left one in the high nibble; the rows lie one after another in
    // both the file and the raster.
    TPixel* out = image.Bits();
    for (std::size_t at = 0; at < kColours; ++at, out += 2) {
        out[0] = palette[bytes[at] >> 4];
        out[1] = palette[bytes[at] & 15];
    }
    return kReadOk;
}
