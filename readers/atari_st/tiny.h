// Tiny pictures: an ST screen packed as a stream of control bytes and a stream of data words.
// The program decodes the high-resolution ones ("TN3").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "readers/reader.h"

// Expands Tiny's control and data streams into the 16000 words of a screen (32000 bytes,
// stored big-endian as on the machine). Control byte x, taken as signed:
//  - x < 0: the next -x data words as they are;
//  - x = 0: the next data word repeated n times, n the big-endian word that follows x among
//    the control bytes;
//  - x = 1: the next n data words as they are, n as for x = 0;
//  - x > 1: the next data word repeated x times.
// The words come in column order: word k is screen word (k mod 200) x 80 + ((k div 200) mod
// 20) x 4 + k div 4000. Expansion stops when the screen is full or either stream runs out.
void UnpackTiny(std::span<const std::uint8_t> controls, std::span<const std::uint8_t> data,
                std::span<std::uint8_t, 32000> screen);

// "TN3": resolution byte 2, or 5 followed by four bytes of colour-cycling data (any other gives
// 2); 16 palette words; the number of control bytes and of data words (big-endian); the two
// streams. The 640 x 400 screen shows palette entries 0 and 1 (ST levels, rounded).
ReadResult ReadStTiny(const std::string& fileName, TQFile& file, TQBitmap& image);
