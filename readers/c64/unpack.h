// The run-length unpackers of the compressed Commodore 64 formats. A packed stream holds plain
// bytes and runs introduced by an escape byte: the escape, then a value and a count (or a
// count and a value). Each unpacker reads the whole source, stores the first
// destination.size() bytes of the unpacked stream in `destination` and drops the rest, and
// returns the length of the whole unpacked stream, so that readers can check it against the
// size their format unpacks to. A run cut short by the end of the source ends the unpacking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Escape FE, then the value, then the count.
std::size_t UnpackEscapeFE(std::span<const std::uint8_t> source,
                           std::span<std::uint8_t> destination);

// Escape C2, then the count, then the value; a count of 0 ends the data.
std::size_t UnpackEscapeC2(std::span<const std::uint8_t> source,
                           std::span<std::uint8_t> destination);

// The file's own escape byte, then the count, then the value; a count of 0 ends the data. Two
// zero bytes come first, standing for the load address, so that offsets into the unpacked
// stream are those of an unpacked file.
std::size_t UnpackEscape(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                         std::uint8_t escape);
