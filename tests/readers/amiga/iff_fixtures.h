// Interchange files built byte by byte for the Amiga reader tests and benches: chunks, forms,
// a bitmap header, a ByteRun1 packer, and the tests' own model of plane rows (pixel values
// worked out one bit at a time, so that a fault in the readers' eight-at-a-time plane
// combining cannot hide in a shared helper).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace iff_fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void PutBig16(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(std::uint8_t(value >> 8));
    bytes.push_back(std::uint8_t(value));
}

inline void PutBig32(Bytes& bytes, std::uint32_t value) {
    PutBig16(bytes, value >> 16);
    PutBig16(bytes, value);
}

inline void PutText(Bytes& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A chunk with its pad byte; `length` overrides the length written in its header.
inline Bytes Chunk(const std::string& id, const Bytes& data, std::int64_t length = -1) {
    Bytes bytes;
    PutText(bytes, id);
    PutBig32(bytes, length < 0 ? std::uint32_t(data.size()) : std::uint32_t(length));
    bytes.insert(bytes.end(), data.begin(), data.end());
    if (data.size() & 1) bytes.push_back(0);
    return bytes;
}

inline Bytes Form(const std::string& type, const std::vector<Bytes>& chunks) {
    Bytes body;
    PutText(body, type);
    for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes bytes;
    PutText(bytes, "FORM");
    PutBig32(bytes, std::uint32_t(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

inline Bytes Bmhd(int width, int height, int planes, int compression, int masking = 0) {
    Bytes data;
    PutBig16(data, std::uint32_t(width));
    PutBig16(data, std::uint32_t(height));
    PutBig32(data, 0);  // position
    data.push_back(std::uint8_t(planes));
    data.push_back(std::uint8_t(masking));
    data.push_back(std::uint8_t(compression));
    data.push_back(0);
    PutBig16(data, 0);  // transparent colour
    data.push_back(10);
    data.push_back(11);
    PutBig16(data, std::uint32_t(width));
    PutBig16(data, std::uint32_t(height));
    return Chunk("BMHD", data);
}

// ByteRun1 (PackBits): runs of three or more equal bytes as runs, the rest as literals.
inline Bytes PackByteRun1(const Bytes& plain) {
    Bytes packed;
    std::size_t i = 0;
    while (i < plain.size()) {
        std::size_t run = 1;
        while (i + run < plain.size() && run < 128 && plain[i + run] == plain[i]) ++run;
        if (run >= 3) {
            packed.push_back(std::uint8_t(257 - run));
            packed.push_back(plain[i]);
            i += run;
            continue;
        }
        std::size_t literal = 0;
        while (i + literal < plain.size() && literal < 128 &&
               !(i + literal + 2 < plain.size() && plain[i + literal] == plain[i + literal + 1] &&
                 plain[i + literal] == plain[i + literal + 2]))
            ++literal;
        packed.push_back(std::uint8_t(literal - 1));
        packed.insert(packed.end(), plain.begin() + std::ptrdiff_t(i),
                      plain.begin() + std::ptrdiff_t(i + literal));
        i += literal;
    }
    return packed;
}

// Bytes in one plane row: whole 16-bit words.
inline std::size_t PlaneRowBytes(int width) {
    return std::size_t(width + 15) / 16 * 2;
}

// The value of pixel x from plane rows laid out one after another, bit by bit.
inline std::uint32_t PlanarValue(const Bytes& data, std::size_t firstPlaneAt, std::size_t planeStep,
                                 int planes, int x) {
    std::uint32_t value = 0;
    for (int p = 0; p < planes; ++p) {
        const std::uint8_t byte =
            data[firstPlaneAt + std::size_t(p) * planeStep + std::size_t(x / 8)];
        value |= std::uint32_t((byte >> (7 - x % 8)) & 1) << p;
    }
    return value;
}

}  // namespace iff_fixtures
