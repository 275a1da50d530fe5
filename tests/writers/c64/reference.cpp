/*
 * Builds the expected encoder output for the C64 writer tests from first principles.
 * ReferenceTones stretches a picture to kWidth by kHeight, turns it gray and error-diffuses it to
 * four levels; ReferenceBitmap packs those levels into the 8000-byte cell layout; ModelFile places
 * that bitmap and fixed fill bytes at each format's offsets. TestPictures builds the shared
 * pictures once and keeps each one's tones beside it, so tests compare encoder bytes with
 * ReferenceBitmap of those tones.
 */
#include "tests/writers/c64/reference.h"

#include <algorithm>

#include "writers/work_raster.h"

namespace c64_writer_reference {

Tones ReferenceTones(const TBitmap32& source) {
    TQBitmap stretched;
    ResampleToQBitmap(source, stretched, kWidth, kHeight);
    std::vector<int> gray(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const TPixel pixel = stretched.GetPixel(x, y);
            // Gray is the truncated mean of the three channels, from 0 to 255.
            gray[std::size_t(y) * kWidth + x] = (RedOf(pixel) + GreenOf(pixel) + BlueOf(pixel)) / 3;
        }
    // add caps a pixel at 255; shares are never negative, since rounded never exceeds value.
    const auto add = [&](int x, int y, int share) {
        int& value = gray[std::size_t(y) * kWidth + x];
        value = std::min(value + share, 255);
    };
    Tones tones;
    tones.level.resize(gray.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int value = gray[std::size_t(y) * kWidth + x];
            // Worked: gray 100 rounds down to 64, level 1, error 36; the neighbours get
            // 36*7/16=15, 36*3/16=6, 36*5/16=11 and 36/16=2, so truncation drops 2 of the 36.
            // Levels run 0 to 3, since 255/64 is 3.
            const int rounded = 64 * (value / 64);
            tones.level[std::size_t(y) * kWidth + x] = rounded / 64;
            const int error = value - rounded;
            // The first and last column and the last row are rounded but spread nothing.
            if (x < 1 || x > kWidth - 2 || y > kHeight - 2) continue;
            // gray is changed in place in row-major order, so a share pushed right or down is
            // already included when that pixel is reached.
            add(x + 1, y, error * 7 / 16);
            add(x - 1, y + 1, error * 3 / 16);
            add(x, y + 1, error * 5 / 16);
            add(x + 1, y + 1, error * 1 / 16);
        }
    return tones;
}

Bytes ReferenceBitmap(const Tones& tones) {
    Bytes bitmap;
    // Cells run left to right, 40 to a row, 25 rows down; each cell gives eight consecutive bytes,
    // one per line, and each byte holds four pixels with the leftmost in the top two bits, 25*40*8
    // = 8000 bytes in all.
    for (int cellRow = 0; cellRow < 25; ++cellRow)
        for (int cellColumn = 0; cellColumn < 40; ++cellColumn)
            for (int line = 0; line < 8; ++line) {
                int byte = 0;
                for (int j = 0; j < 4; ++j)
                    byte = byte << 2 | tones.Pair(4 * cellColumn + j, 8 * cellRow + line);
                bitmap.push_back(std::uint8_t(byte));
            }
    return bitmap;
}

const std::vector<ModelLayout>& ModelLayouts() {
    // key, size, bitmap, screen and its length, colour and its length, backgrounds
    static const std::vector<ModelLayout> kLayouts = {
        {"KOA", 10003, 2, 8002, 1000, 9002, 1000, {10002}},
        {"GIG", 10003, 2, 8002, 1000, 9002, 1000, {10002}},
        {"IPT", 10003, 2, 8002, 1000, 9002, 1000, {10002}},
        {"RPM", 10003, 2, 8002, 1000, 9002, 1000, {10002}},
        {"FPT", 10004, 2, 8002, 1000, 9002, 1000, {10003}},
        {"CWG", 10007, 2, 8002, 1000, 9002, 1000, {10003}},
        {"CDU", 10277, 275, 8275, 1000, 9275, 1000, {10275}},
        {"A64", 10242, 2, 8194, 1000, 9218, 1000, {10241}},
        {"CHE", 20482, 2, 16898, 1000, 18434, 1000, {19434, 20479}},
        {"DOL", 10242, 2050, 1026, 1000, 2, 1000, {2026}},
        {"DRZ", 10051, 2050, 1026, 1000, 2, 1000, {10050}},
        {"ISM", 10218, 1026, 9218, 999, 2, 1000, {10217}},
        {"MIL", 10022, 2022, 22, 1000, 1022, 1000, {}},
        {"OCP", 10018, 2, 8002, 1000, 9018, 1000, {9003}},
        {"P64", 10050, 2050, 1026, 1000, 2, 1000, {2049}},
        {"PI", 10242, 2, 8194, 1000, 9218, 1000, {8066}},
        {"PMG", 9332, 116, 8308, 1000, 8119, 1, {8116}},
        {"RP", 10242, 1026, 2, 1000, 9218, 1000, {9217}},
        {"SAR", 10219, 1026, 2, 1000, 9218, 1000, {1010}},
    };
    return kLayouts;
}

Bytes ModelFile(const ModelLayout& layout, const Tones& tones) {
    // Every byte not written below stays 0x00. Backgrounds are written last, so they override any
    // other byte at the same offset.
    Bytes file(layout.fileSize, 0x00);
    const Bytes bitmap = ReferenceBitmap(tones);
    std::copy(bitmap.begin(), bitmap.end(), file.begin() + std::ptrdiff_t(layout.bitmap));
    std::fill_n(file.begin() + std::ptrdiff_t(layout.screen), layout.screenLength, 0x3E);
    std::fill_n(file.begin() + std::ptrdiff_t(layout.colour), layout.colourLength, 0x04);
    for (std::size_t at : layout.backgrounds) file[at] = 0x01;
    return file;
}

namespace {

TBitmap32 Uniform(int width, int height, TPixel colour) {
    TBitmap32 picture(width, height);
    picture.Fill(colour);
    return picture;
}

// Smooth colour ramps across the picture with a little deterministic grain, so every tone
// and every diffusion path turns up.
TBitmap32 Gradient(int width, int height) {
    TBitmap32 picture(width, height);
    // The grain restarts at 12345 on each call, so equal sizes give identical pictures; noise is
    // the top four bits minus 8, from -8 to 7. The first channel rises with x, the second with y,
    // the third falls with x + y, each clamped to 0..255.
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245u + 12345u;
            const int noise = int(grain >> 28) - 8;
            const auto channel = [&](int value) {
                return std::uint8_t(std::clamp(value + noise, 0, 255));
            };
            picture.ScanLine(y)[x] = PackARGB(channel(255 * x / width), channel(255 * y / height),
                                              channel(255 - 255 * (x + y) / (width + height)), 255);
        }
    return picture;
}

}  // namespace

const std::vector<NamedPicture>& TestPictures() {
    // Built once on first use; tones are computed after all pictures are in, each from its own
    // picture, so the one-pixel and 4000 by 3000 pictures go through the same resampling to the
    // working size.
    static const std::vector<NamedPicture> kPictures = [] {
        std::vector<NamedPicture> pictures;
        pictures.push_back({"white", Uniform(320, 200, 0xFFFFFFFFu), {}});
        pictures.push_back({"black", Uniform(320, 200, 0xFF000000u), {}});
        pictures.push_back({"gray100", Uniform(320, 200, PackARGB(100, 100, 100, 255)), {}});
        pictures.push_back({"gradient", Gradient(320, 200), {}});
        pictures.push_back({"one pixel", Uniform(1, 1, PackARGB(200, 90, 30, 255)), {}});
        pictures.push_back({"4000x3000", Gradient(4000, 3000), {}});
        for (NamedPicture& picture : pictures) picture.tones = ReferenceTones(picture.picture);
        return pictures;
    }();
    return kPictures;
}

}  // namespace c64_writer_reference
