// Atari 8-bit player and missile graphics: the sprites of the machine, 240 rows high, painted
// in their colour register on the background colour 00.
#pragma once

#include "readers/reader.h"

// "PLA": 241 bytes; one player, colour then 240 rows of 8 pixels; 8 x 240.
ReadResult ReadAtariPlayer(const std::string& fileName, TQFile& file, TQBitmap& image);

// "MIS": 241 or 61 bytes; one missile, colour then 60 bytes of four 2-pixel rows; 2 x 240.
ReadResult ReadAtariMissile(const std::string& fileName, TQFile& file, TQBitmap& image);

// "4PL": 964 bytes; four players side by side, ten pixels apart; 40 x 240.
ReadResult ReadAtariFourPlayers(const std::string& fileName, TQFile& file, TQBitmap& image);

// "4MI": 244 bytes; four missiles side by side, four pixels apart; 16 x 240.
ReadResult ReadAtariFourMissiles(const std::string& fileName, TQFile& file, TQBitmap& image);
