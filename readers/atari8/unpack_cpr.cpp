/*
 * Expands the run-length packets of a "CPR" screen into a fixed-size buffer, counting source bytes
 * used and bytes written; it succeeds only when the packets fill the buffer exactly.
 */
#include "readers/atari8/unpack_cpr.h"

#include <algorithm>

#include "readers/common/byte_fields.h"

namespace {

// Packets stop once this many source bytes have been used.
constexpr std::size_t kMaxSourceBytes = 9000;
constexpr std::uint8_t kCopy = 0x80;

}  // namespace

bool UnpackCpr(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
               std::size_t count) {
    std::size_t used = 0;
    std::size_t written = 0;
    while (used + 1 < count && used <= kMaxSourceBytes) {
        const std::uint8_t control = ByteAt(source, used++);
        // Controls 0x80 and 0 take a two-byte length instead; e.g. 0x83 copies three bytes, and
        // 0x05 repeats the next byte five times.
        const bool wordLength = control == kCopy || control == 0;
        std::size_t length = control & 0x7F;
        if (wordLength) {
            length = WordBEAt(source, used);
            used += 2;
        }
        // Written never passes the destination size, so this difference cannot wrap; any packet of
        // nonzero length once the buffer is full fails here.
        if (length > destination.size() - written) return false;
        const auto out = destination.begin() + std::ptrdiff_t(written);
        if (control & 0x80) {
            // Bytes the source does not hold read as 0.
            const std::span<const std::uint8_t> rest = BytesFrom(source, used);
            const std::size_t held = std::min(length, rest.size());
            std::copy_n(rest.begin(), held, out);
            std::fill_n(out + std::ptrdiff_t(held), length - held, std::uint8_t(0));
            used += length;
        } else {
            std::fill_n(out, length, ByteAt(source, used++));
        }
        written += length;
    }
    return written == destination.size();
}
