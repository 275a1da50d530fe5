// The run-length scheme of the pocket-computer screen files (packed "PGC" screens and the
// picture frames of "PGX" animations): a control byte b with its top bit set repeats the byte
// after it b - 128 times; any other b is followed by b bytes taken as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Unpacks `packed` into `unpacked` and stops as soon as either runs out: a packet cut short by
// the end of the input writes what it still has, and one longer than the room left is cut at
// the end of the output. Returns the number of bytes written.
std::size_t UnpackPortfolio(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked);
