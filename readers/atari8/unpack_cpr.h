// The run-length packing of "CPR" screens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Unpacks `source` into `destination`, which it must fill exactly. The source is a series of
// packets, each a control byte c and what follows it:
//   c with its top bit set: c - 128 bytes (or, for c = 80 hex, a big-endian word of length)
//   copied as they are;
//   c with its top bit clear: one byte repeated c times (or, for c = 0, a big-endian word of
//   times).
// Packets are read while fewer than `count` - 1 source bytes have been used and no more than
// 9000; source bytes past the end read as 0. False when a packet would write past the end of
// `destination` or the packets end before it is full.
bool UnpackCpr(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
               std::size_t count);
