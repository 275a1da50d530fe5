#include "readers/home/sam_coupe.h"

#include "readers/common/pixel_rows.h"

ReadResult ReadSamMode4(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 24617;
    constexpr int kWidth = 256, kHeight = 192;
    constexpr std::size_t kRowBytes = kWidth / 2, kColours = kRowBytes * kHeight;
    if (file.Size() != kSize) return kReadCannotOpen;
    const std::uint8_t* bytes = file.Bytes().data();
    // The top bit of a colour register is not part of the colour.
    Palette256 palette{};
    for (std::size_t i = 0; i < 16; ++i) palette[i] = SamCoupeColour(bytes[kColours + i] & 0x7F);
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        ConvertPackedIndexRow(bytes + std::size_t(y) * kRowBytes, 4, palette, image.ScanLine(y),
                              kWidth);
    return kReadOk;
}
