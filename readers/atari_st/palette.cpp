/*
 * Reads `count` palette words, two bytes apart from `at`, capped at the palette's 16 entries.
 */
#include "readers/atari_st/palette.h"

#include "readers/common/byte_fields.h"

StPalette ReadStPalette(std::span<const std::uint8_t> bytes, std::size_t at, int count,
                        StLevel level) {
    StPalette palette{};
    for (int i = 0; i < count && i < int(palette.size()); ++i)
        palette[std::size_t(i)] = StColour(WordBEAt(bytes, at + 2 * std::size_t(i)), level);
    return palette;
}
