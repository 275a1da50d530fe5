#include "readers/common/run_length.h"

#include <algorithm>
#include <cstring>

namespace {

// The output side shared by the three unpackers: runs and copies that stop at its end.
class UnpackTarget {
  public:
    explicit UnpackTarget(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

    bool Full() const { return written_ == bytes_.size(); }
    std::size_t Written() const { return written_; }

    // Writes `element` (of `size` bytes) `times` times, as far as there is room.
    void Repeat(const std::uint8_t* element, std::size_t size, std::size_t times) {
        const std::size_t total = std::min(times * size, Room());
        std::uint8_t* out = bytes_.data() + written_;
        written_ += total;
        if (size == 1) {
            std::memset(out, *element, total);
            return;
        }
        // Runs are short and elements a few bytes: a plain loop beats a call per element.
        std::size_t at = 0;
        for (; at + size <= total; at += size)
            for (std::size_t k = 0; k < size; ++k) out[at + k] = element[k];
        for (std::size_t k = 0; at < total; ++at, ++k) out[at] = element[k];
    }

    // One byte; the caller has checked that there is room.
    void Put(std::uint8_t byte) { bytes_[written_++] = byte; }

    // Copies `size` bytes, as many as there is room for.
    void Copy(const std::uint8_t* source, std::size_t size) {
        const std::size_t n = std::min(size, Room());
        if (n > 0) std::memcpy(bytes_.data() + written_, source, n);
        written_ += n;
    }

  private:
    std::size_t Room() const { return bytes_.size() - written_; }

    std::span<std::uint8_t> bytes_;
    std::size_t written_ = 0;
};

// Shared shape of the Targa and SGI packets: a control byte, then either one element to
// repeat or a number of elements to copy, or the end of the data.
struct ElementPacket {
    bool repeat;
    std::size_t elements;
    bool end = false;
};

template <typename Decode>
std::size_t UnpackElementPackets(std::span<const std::uint8_t> packed,
                                 std::span<std::uint8_t> unpacked, std::size_t elementSize,
                                 Decode decode) {
    UnpackTarget target(unpacked);
    std::size_t at = 0;
    while (at < packed.size() && !target.Full()) {
        const ElementPacket packet = decode(packed[at++]);
        if (packet.end) break;
        const std::size_t left = packed.size() - at;
        if (packet.repeat) {
            if (left < elementSize) break;  // the element itself is cut off
            target.Repeat(packed.data() + at, elementSize, packet.elements);
            at += elementSize;
        } else {
            const std::size_t bytes = std::min(packet.elements * elementSize, left);
            target.Copy(packed.data() + at, bytes);
            at += bytes;
        }
    }
    return target.Written();
}

}  // namespace

std::size_t UnpackPcx(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked) {
    UnpackTarget target(unpacked);
    std::size_t at = 0;
    while (at < packed.size() && !target.Full()) {
        const std::uint8_t byte = packed[at++];
        if ((byte & 0xC0) != 0xC0) {
            target.Put(byte);
            continue;
        }
        if (at == packed.size()) break;  // a count whose value byte is cut off
        target.Repeat(&packed[at++], 1, byte & 0x3F);
    }
    return target.Written();
}

std::size_t UnpackTga(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked,
                      std::size_t elementSize) {
    return UnpackElementPackets(packed, unpacked, elementSize, [](std::uint8_t control) {
        return control & 0x80 ? ElementPacket{true, std::size_t(control) - 127}
                              : ElementPacket{false, std::size_t(control) + 1};
    });
}

std::size_t UnpackSgi(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked,
                      std::size_t elementSize) {
    return UnpackElementPackets(packed, unpacked, elementSize, [](std::uint8_t control) {
        if (control == 0) return ElementPacket{false, 0, true};
        return control <= 128 ? ElementPacket{true, std::size_t(control)}
                              : ElementPacket{false, std::size_t(control) - 128};
    });
}
