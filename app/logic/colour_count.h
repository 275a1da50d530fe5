// "Count used colors": how many different (red, green, blue) triples a picture holds.
#pragma once

#include <cstddef>

#include "core/bitmap32.h"

// Alpha is ignored: two pixels that differ only in alpha are one colour. A table of 2^24
// presence bits (2 MiB) is marked and then counted.
std::size_t CountColours(const TBitmap32& bitmap);
