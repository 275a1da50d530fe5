/*
 * Decodes Atari ST pictures made of two frames into one image. A 256-entry table holds the
 * averaged colour of every pair of palette indices. Each raster row is built by unpacking the
 * matching row of both frames to indices and looking up each pixel's pair in that table. The two
 * public readers only supply fixed layouts, and only the medium one checks the file size first.
 */
#include "readers/atari_st/two_frame.h"

#include <array>
#include <cstring>
#include <vector>

#include "readers/atari_st/palette.h"
#include "readers/atari_st/planes.h"

namespace {

// Offsets are bytes from the start of the file; frame2 is frame1 plus one whole frame, e.g. 32 +
// 273 x 208 = 56816 for the low layout.
struct TwoFrameLayout {
    int width, frameRows, planes;
    int paletteWords;  // at the start of the file
    std::size_t frame1, frame2;
    int rowRepeat;  // raster rows drawn from each frame row
};

// Channel by channel, the mean of two opaque colours, rounded down.
TPixel Average(TPixel a, TPixel b) {
    return PackARGB(std::uint8_t((RedOf(a) + RedOf(b)) >> 1),
                    std::uint8_t((GreenOf(a) + GreenOf(b)) >> 1),
                    std::uint8_t((BlueOf(a) + BlueOf(b)) >> 1), 255);
}

void DrawTwoFrames(StBytes bytes, const TwoFrameLayout& layout, TQBitmap& image) {
    const StPalette palette = ReadStPalette(bytes, 0, layout.paletteWords, StLevel::kSteX16);
    // The shown colour of every pair of indices, first frame's index in the high nibble.
    std::array<TPixel, 256> mixed;
    // Index pairs above 15 are never looked up, since frames of two or four planes give indices 0
    // to 3 or 0 to 15; pair 0x3A averages palette entries 3 and 10.
    for (std::size_t pair = 0; pair < mixed.size(); ++pair)
        mixed[pair] = Average(palette[pair >> 4], palette[pair & 15]);

    image.SetSize(layout.width, layout.frameRows * layout.rowRepeat);
    // Width must be a multiple of 8, e.g. 416 / 8 x 4 = 208 bytes per frame row.
    const std::size_t rowBytes = std::size_t(layout.width / 8 * layout.planes);
    std::vector<std::uint8_t> padded(rowBytes);
    std::vector<std::uint8_t> first(std::size_t(layout.width)), second(first.size());
    for (int r = 0; r < layout.frameRows; ++r) {
        const std::size_t offset = std::size_t(r) * rowBytes;
        InterleavedIndices(StRowBytes(bytes, layout.frame1 + offset, padded), layout.width,
                           layout.planes, first.data());
        InterleavedIndices(StRowBytes(bytes, layout.frame2 + offset, padded), layout.width,
                           layout.planes, second.data());
        TPixel* row = image.ScanLine(r * layout.rowRepeat);
        for (std::size_t x = 0; x < first.size(); ++x)
            row[x] = mixed[std::size_t(first[x]) << 4 | second[x]];
        // Medium pictures repeat each row once, giving 273 x 2 = 546 raster rows.
        for (int repeat = 1; repeat < layout.rowRepeat; ++repeat)
            std::memcpy(image.ScanLine(r * layout.rowRepeat + repeat), row,
                        first.size() * sizeof(TPixel));
    }
}

}  // namespace

ReadResult ReadStTwoFrameLow(const std::string&, TQFile& file, TQBitmap& image) {
    DrawTwoFrames(file.Bytes(),
                  {.width = 416,
                   .frameRows = 273,
                   .planes = 4,
                   .paletteWords = 16,
                   .frame1 = 32,
                   .frame2 = 56816,
                   .rowRepeat = 1},
                  image);
    return kReadOk;
}

ReadResult ReadStTwoFrameMedium(const std::string&, TQFile& file, TQBitmap& image) {
    const std::int64_t size = file.Size();
    // These are the two sizes accepted for medium files; any other size is refused before
    // decoding.
    if (size != 113576 && size != 113600) return kReadCannotOpen;
    DrawTwoFrames(file.Bytes(),
                  {.width = 832,
                   .frameRows = 273,
                   .planes = 2,
                   .paletteWords = 4,
                   .frame1 = 8,
                   .frame2 = 56792,
                   .rowRepeat = 2},
                  image);
    return kReadOk;
}
