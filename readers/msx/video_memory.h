// MSX screen files are the video memory saved as it was. Most were written by BASIC's binary
// save: byte FE, then the start, end and execution addresses (16 bits each), then the bytes
// themselves, so video address A lies at file offset A + 7.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "readers/common/byte_fields.h"

constexpr std::size_t kMsxSaveHeaderBytes = 7;

constexpr std::size_t MsxSaveOffset(std::size_t videoAddress) {
    return videoAddress + kMsxSaveHeaderBytes;
}

// Where the palette lies in a save of SCREEN 5 or 6, and of SCREEN 7, 8, 10 or 12.
constexpr std::size_t kMsxLowPaletteOffset = MsxSaveOffset(0x7680);   // 30343
constexpr std::size_t kMsxHighPaletteOffset = MsxSaveOffset(0xFA80);  // 64135

// The save mark alone (byte 0 FE).
inline bool HasMsxSaveMark(std::span<const std::uint8_t> bytes) {
    return ByteAt(bytes, 0) == 0xFE;
}

// The save mark read as a 16-bit word: bytes FE 00.
inline bool IsMsxBinarySave(std::span<const std::uint8_t> bytes) {
    return WordAt(bytes, 0) == 0x00FE;
}

// The `count` bytes from `at`. When the file ends before them, they are copied into `spare`
// with zeros in place of the missing ones, so that decoders can read the whole block freely.
inline std::span<const std::uint8_t> MsxBlock(std::span<const std::uint8_t> bytes, std::size_t at,
                                              std::size_t count, std::vector<std::uint8_t>& spare) {
    if (at <= bytes.size() && bytes.size() - at >= count) return bytes.subspan(at, count);
    spare.assign(count, 0);
    const std::span<const std::uint8_t> present = BytesFrom(bytes, at);
    std::copy_n(present.begin(), std::min(present.size(), count), spare.begin());
    return spare;
}
