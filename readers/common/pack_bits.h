// The PackBits run-length scheme of Macintosh, TIFF and Photoshop files: a control byte n from
// 0 to 127 is followed by n + 1 bytes taken as they are; from 129 to 255 by one byte repeated
// 257 - n times; 128 is a no-op.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Unpacks `packed` into `unpacked` and stops as soon as either runs out: a packet cut short by
// the end of the input writes what it still has, and one longer than the room left is cut at
// the end of the output. Returns the number of bytes written.
std::size_t UnpackPackBits(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked);
