/*
 * Each pixel's low 24 bits pick one bit of a presence table, and the count is the number of bits
 * set.
 */
#include "app/logic/colour_count.h"

#include <bit>
#include <cstdint>
#include <vector>

std::size_t CountColours(const TBitmap32& bitmap) {
    std::vector<std::uint64_t> seen(std::size_t(1) << 18);  // 2^24 bits
    const TPixel* pixel = bitmap.Bits();
    const TPixel* end = pixel + bitmap.PixelCount();
    for (; pixel != end; ++pixel) {
        const std::uint32_t colour = std::uint32_t(*pixel) & 0xFFFFFFu;
        // colour >> 6 picks the 64-bit word and colour & 63 the bit in it: 0x000041 sets bit 1 of
        // word 1.
        seen[colour >> 6] |= std::uint64_t(1) << (colour & 63);
    }
    std::size_t count = 0;
    for (const std::uint64_t word : seen) count += std::size_t(std::popcount(word));
    return count;
}
