/*
 * Expands the pocket-computer screen packets into a fixed buffer, checking both span sizes at
 * every packet so that no count in the file reaches outside either buffer.
 */
#include "readers/common/portfolio_unpack.h"

#include <algorithm>
#include <cstring>

std::size_t UnpackPortfolio(std::span<const std::uint8_t> packed,
                            std::span<std::uint8_t> unpacked) {
    std::size_t at = 0;
    std::size_t written = 0;
    while (at < packed.size() && written < unpacked.size()) {
        const std::uint8_t control = packed[at++];
        const std::size_t room = unpacked.size() - written;
        if (control & 0x80) {
            if (at == packed.size()) break;  // a run without its value
            const std::size_t count = std::min<std::size_t>(control - 0x80, room);
            std::memset(unpacked.data() + written, packed[at++], count);
            written += count;
        } else {
            const std::size_t count = std::min({std::size_t(control), room, packed.size() - at});
            if (count > 0) std::memcpy(unpacked.data() + written, packed.data() + at, count);
            written += count;
            // The whole literal is skipped even when fewer bytes were copied; an `at` past the end
            // then stops the loop.
            at += control;
        }
    }
    return written;
}
