// The run-length unpackers of PCX, Targa and SGI files. Each reads packets from `packed` and
// writes the bytes they stand for into `unpacked`, and stops as soon as either runs out: a
// packet cut short by the end of the input writes what it still has, and a run or copy longer
// than the room left is cut at the end of the output. Whatever the counts in the file, nothing
// outside the two buffers is touched. Each returns the number of bytes written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// PCX: a byte with both top bits set is a count (its low six bits) for the byte after it;
// any other byte stands for itself.
std::size_t UnpackPcx(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked);

// Targa: a control byte c with its top bit set repeats the one element after it c - 127 times;
// otherwise c + 1 elements follow as they are. Elements are `elementSize` bytes (a pixel).
std::size_t UnpackTga(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked,
                      std::size_t elementSize);

// SGI: a control byte c from 1 to 128 repeats the element after it c times; above 128,
// c - 128 elements follow as they are. A zero control byte ends the row: every writer puts one
// there, and reading on past it would let a damaged row spin through the rest of the file.
std::size_t UnpackSgi(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked,
                      std::size_t elementSize);
