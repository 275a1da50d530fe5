// Colours typed by the user: "#RRGGBB" in hexadecimal, or "red, green, blue" in decimal with
// optional parentheses, as the Replace Pixel window takes them.
#pragma once

#include <string_view>

#include "core/pixel.h"

// The colour 0x00RRGGBB named by `text` (alpha 0 in both forms).
// - Blanks at both ends are dropped. "#" and up to six characters after it are read as one
//   hexadecimal number; fewer digits read as they are ("#ff" is 0xFF), anything not hex gives 0.
// - Otherwise "(", ")" and blanks are dropped, and the text is cut at its first comma and at the
//   next one: red before the first, green between them, blue the (up to nine) characters after
//   the second. Each is a decimal number, 0 when it is not one (or does not fit 32 bits), then
//   limited to 0..255. A missing comma counts as position 0, so a text without any comma is all
//   blue ("255" is 0x0000FF) and one with a single comma has its blue from the start.
TPixel ParseColorText(std::string_view text);
