/*
 * Reads Atari ST bitplane screens: a table row's file check and its extra header test run first,
 * then its palette words are read, or the fixed icon colours taken, and DrawStInterleaved draws
 * the planes. "PS1" and "MUR" files work out their own screen offset or palette before the same
 * drawing call.
 */
#include "readers/atari_st/bitplanes.h"

#include <algorithm>

#include "readers/common/byte_fields.h"
#include "readers/common/companion.h"

namespace {

constexpr int kLowWidth = 320, kLowHeight = 200, kLowPlanes = 4;
constexpr int kPaletteWords = 16;
constexpr std::size_t kPaletteBytes = 2 * kPaletteWords;

// kReadOk lets the reader go on; any other result is returned by the reader before a palette is
// read or a pixel drawn.
ReadResult CheckExtra(const StBitplaneLayout& layout, StBytes bytes) {
    switch (layout.extra) {
        case StBitplaneExtra::kNone:
            return kReadOk;
        case StBitplaneExtra::kNeoResolution: {
            const unsigned resolution = WordBEAt(bytes, 2);
            if (resolution == 0) return kReadOk;
            return resolution <= 2 ? kReadUnsupportedSubformat : kReadCannotOpen;
        }
        case StBitplaneExtra::kIconHeader: {
            constexpr int kIconSide = 32;
            const std::uint8_t kind = ByteAt(bytes, 3);
            // The row's check has already required "ICB" at the start, so byte 3 completes "ICBI"
            // or "ICB3".
            if (kind != 'I' && kind != '3') return kReadCannotOpen;
            return WordBEAt(bytes, 8) == kIconSide && WordBEAt(bytes, 10) == kIconSide
                       ? kReadOk
                       : kReadCannotOpen;
        }
    }
    // Reached only for a value outside the three enumerators.
    return kReadCannotOpen;
}

}  // namespace

ReadResult ReadStBitplaneLayout(const StBitplaneLayout& layout, TQFile& file, TQBitmap& image) {
    const StBytes bytes = file.Bytes();
    if (!layout.check.Accepts(bytes)) return kReadCannotOpen;
    if (const ReadResult extra = CheckExtra(layout, bytes); extra != kReadOk) return extra;
    // Icon rows hold palette offset 0, which is never read, since their colours are fixed.
    const StPalette palette =
        layout.extra == StBitplaneExtra::kIconHeader
            ? kStIconColours
            : ReadStPalette(bytes, layout.palette, kPaletteWords, layout.levels);
    DrawStInterleaved(bytes,
                      {layout.width, layout.height, layout.planes, layout.data, layout.rowSkip},
                      palette, image);
    return kReadOk;
}

ReadResult ReadAtariStArt(const std::string& fileName, TQFile& file, TQBitmap& image) {
    return ReadStBitplaneScreen<"ART">(fileName, file, image);
}

ReadResult ReadStPs1(const std::string&, TQFile& file, TQBitmap& image) {
    const StBytes bytes = file.Bytes();
    if (bytes.size() < 2) return kReadCannotOpen;
    // E.g. n = 3: the words at 2, 4 and 6 must be 0, 1, 2, the palette starts at 8 and the screen
    // at 40; n = 0 puts the palette at 2.
    const std::size_t count = WordBEAt(bytes, 0);
    // Checked before the loop so the whole table of n words lies inside the file.
    if (bytes.size() < 2 + 2 * count) return kReadCannotOpen;
    for (std::size_t i = 0; i < count; ++i)
        if (WordBEAt(bytes, 2 + 2 * i) != i) return kReadCannotOpen;
    const std::size_t palette = 2 + 2 * count;
    DrawStInterleaved(bytes, {kLowWidth, kLowHeight, kLowPlanes, palette + kPaletteBytes, 0},
                      ReadStPalette(bytes, palette, kPaletteWords, StLevel::kPlain), image);
    return kReadOk;
}

ReadResult ReadStMur(const std::string& fileName, TQFile& file, TQBitmap& image) {
    constexpr std::int64_t kSize = 32000;
    constexpr std::size_t kCompanionBytes = 16 * 3 * 2;
    // Entry k of the palette file colours index kIndexOfEntry[k].
    constexpr std::size_t kIndexOfEntry[16] = {0, 15, 1, 2,  4,  6,  3,  5,
                                               7, 8,  9, 10, 12, 14, 11, 13};
    if (file.Size() != kSize) return kReadCannotOpen;
    StPalette palette{};
    if (const auto companion = ReadCompanionStart(fileName, "PAL", kCompanionBytes)) {
        // Each value divided by 4, capped at 255.
        const auto channel = [&](std::size_t at) {
            // E.g. a word of 1000 gives 250, and 1200 is capped at 255.
            return std::uint8_t(std::min(WordBEAt(*companion, at) / 4, 255));
        };
        for (std::size_t k = 0; k < 16; ++k)
            palette[kIndexOfEntry[k]] =
                PackARGB(channel(6 * k), channel(6 * k + 2), channel(6 * k + 4), 255);
    } else {
        for (int index = 0; index < 16; ++index) {
            // Index 15 gives grey 240.
            const std::uint8_t grey = std::uint8_t(index * 16);
            palette[std::size_t(index)] = PackARGB(grey, grey, grey, 255);
        }
    }
    // The screen starts at byte 0, as the file holds no palette.
    DrawStInterleaved(file.Bytes(), {kLowWidth, kLowHeight, kLowPlanes, 0, 0}, palette, image);
    return kReadOk;
}
