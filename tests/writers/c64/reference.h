// The tests' own model of the Commodore 64 multicolour writers, written from the formats'
// descriptions and independent of the code under test: the four tones a picture reduces to,
// the bitmap they pack into, where each format keeps its areas, and the pictures the tests
// save.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/bitmap32.h"
#include "core/qbitmap.h"

namespace c64_writer_reference {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 160, kHeight = 200;

// The tone (0 darkest .. 3 brightest) of each of the 160 x 200 pixels, row by row: the
// picture stretched by the program's resampler, then gray, rounding down to multiples of 64
// and Floyd-Steinberg diffusion done here one pixel at a time.
struct Tones {
    std::vector<int> level;

    int At(int x, int y) const { return level[std::size_t(y) * kWidth + std::size_t(x)]; }
    // The bit pair stored for a pixel.
    int Pair(int x, int y) const { return 3 - At(x, y); }
};
Tones ReferenceTones(const TBitmap32& source);

// The 8000 bitmap bytes of those tones.
Bytes ReferenceBitmap(const Tones& tones);

// Where a format keeps its areas; every byte outside them is 0.
struct ModelLayout {
    const char* key;
    std::size_t fileSize;
    std::size_t bitmap;
    std::size_t screen, screenLength;
    std::size_t colour, colourLength;
    std::vector<std::size_t> backgrounds;  // every offset that holds the background byte
};
const std::vector<ModelLayout>& ModelLayouts();  // the 19 keys
inline void PrintTo(const ModelLayout& layout, std::ostream* out) {
    *out << layout.key;
}

// The whole file the format holds for `tones`.
Bytes ModelFile(const ModelLayout& layout, const Tones& tones);

struct NamedPicture {
    std::string name;
    TBitmap32 picture;
    Tones tones;  // ReferenceTones(picture)
};
// White, black, gray 100, a colour gradient with fine texture, a single pixel and a
// 4000 x 3000 picture, with their tones; built once.
const std::vector<NamedPicture>& TestPictures();

}  // namespace c64_writer_reference
