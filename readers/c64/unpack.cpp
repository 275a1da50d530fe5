/*
 * Expands the escape-coded run-length streams through one shared loop. Each format sets the loop's
 * escape byte, its order of value and count, and whether a zero count ends the stream. Output goes
 * through a BoundedOutput, which keeps counting once the buffer is full, so the returned length is
 * that of the whole stream.
 */
#include "readers/c64/unpack.h"

#include <algorithm>

namespace {

enum class RunOrder : std::uint8_t { kValueThenCount, kCountThenValue };

struct EscapeCode {
    std::uint8_t escape;
    RunOrder order;
    bool zeroCountEnds;
};

// Appends to a fixed buffer, counting what does not fit instead of storing it.
class BoundedOutput {
  public:
    BoundedOutput(std::span<std::uint8_t> destination) : destination_(destination) {}

    // Stores as much of the run as fits and counts all of it. With 10003 bytes of room and 10000
    // written, a run of 5 stores 3 and leaves the count at 10005.
    void Put(std::uint8_t value, std::size_t count) {
        if (written_ < destination_.size()) {
            const std::size_t stored = std::min(count, destination_.size() - written_);
            std::fill_n(destination_.begin() + std::ptrdiff_t(written_), stored, value);
        }
        written_ += count;
    }
    std::size_t Written() const { return written_; }

  private:
    std::span<std::uint8_t> destination_;
    std::size_t written_ = 0;
};

std::size_t UnpackEscaped(std::span<const std::uint8_t> source, BoundedOutput& output,
                          const EscapeCode& code) {
    std::size_t at = 0;
    while (at < source.size()) {
        const std::uint8_t byte = source[at++];
        if (byte != code.escape) {
            output.Put(byte, 1);
            continue;
        }
        // A run needs two more bytes, so an escape among the last two bytes ends the loop and
        // drops what follows it.
        if (source.size() - at < 2) break;
        const std::uint8_t first = source[at++];
        const std::uint8_t second = source[at++];
        const bool valueFirst = code.order == RunOrder::kValueThenCount;
        const std::uint8_t count = valueFirst ? second : first;
        const std::uint8_t value = valueFirst ? first : second;
        // Under escape FE a zero count does not end the stream; Put then writes nothing, so those
        // three bytes produce no output.
        if (count == 0 && code.zeroCountEnds) break;
        output.Put(value, count);
    }
    return output.Written();
}

}  // namespace

std::size_t UnpackEscapeFE(std::span<const std::uint8_t> source,
                           std::span<std::uint8_t> destination) {
    BoundedOutput output(destination);
    return UnpackEscaped(source, output, {0xFE, RunOrder::kValueThenCount, false});
}

std::size_t UnpackEscapeC2(std::span<const std::uint8_t> source,
                           std::span<std::uint8_t> destination) {
    BoundedOutput output(destination);
    return UnpackEscaped(source, output, {0xC2, RunOrder::kCountThenValue, true});
}

std::size_t UnpackEscape(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                         std::uint8_t escape) {
    BoundedOutput output(destination);
    output.Put(0, 2);
    return UnpackEscaped(source, output, {escape, RunOrder::kCountThenValue, true});
}
