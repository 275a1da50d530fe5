/*
 * Expands PackBits data, clipping literal and repeat packets alike to the room left.
 */
#include "readers/common/pack_bits.h"

#include <algorithm>
#include <cstring>

std::size_t UnpackPackBits(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked) {
    std::size_t in = 0, out = 0;
    while (in < packed.size() && out < unpacked.size()) {
        const std::uint8_t control = packed[in++];
        if (control < 128) {
            const std::size_t count =
                std::min({std::size_t(control) + 1, packed.size() - in, unpacked.size() - out});
            std::memcpy(unpacked.data() + out, packed.data() + in, count);
            in += control + 1u;
            out += count;
        } else if (control > 128) {
            if (in >= packed.size()) break;
            // Control 253 gives 257 - 253 = 4 copies.
            const std::size_t count = std::min(std::size_t(257 - control), unpacked.size() - out);
            std::memset(unpacked.data() + out, packed[in++], count);
            out += count;
        }
    }
    return out;
}
