// Pictures as text: one character a pixel from a ramp of four, darkest first, each row ended
// by CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "core/bitmap32.h"

// The ramp for a gray level 0-255: 0-63 "$", 64-127 "+", 128-191 ":", 192-255 a space.
inline char AsciiArtCharacter(int gray) {
    return "$+: "[gray >> 6];
}

// The displayed picture at full size, the gray of each pixel being (R + G + B) div 3. Built in
// one buffer of exactly the text's size.
std::string AsciiArtText(const TBitmap32& picture);

// Writes AsciiArtText(picture) to `chosenName` with its extension replaced by ".txt", through
// a temporary file that replaces the target only when complete. Returns the name written;
// throws SaveError, leaving any file of that name as it was.
std::string WriteAsciiArtFile(const std::string& chosenName, const TBitmap32& picture);
