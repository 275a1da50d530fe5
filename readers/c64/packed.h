// Commodore 64 pictures that are run-length packed ("GG", "AMI", "JJ") or interlaced: two
// multicolour frames shown alternately, decoded side by side ("DRL", "DLP", "MCI").
#pragma once

#include "readers/reader.h"

// Koala Painter pictures packed with escape FE; at least 10003 bytes unpacked.
ReadResult ReadC64KoalaPacked(const std::string& fileName, TQFile& file, TQBitmap& image);
// Amica Paint pictures packed with escape C2; exactly 10259 bytes unpacked.
ReadResult ReadC64AmicaPacked(const std::string& fileName, TQFile& file, TQBitmap& image);
// Doodle pictures packed with escape FE; 8000 to 10000 bytes unpacked.
ReadResult ReadC64DoodlePacked(const std::string& fileName, TQFile& file, TQBitmap& image);

// Drazlace: 18242 bytes, two frames sharing their screen, colour memory and background.
ReadResult ReadC64Drazlace(const std::string& fileName, TQFile& file, TQBitmap& image);
// Packed Drazlace: the text "DRAZLACE! 1.0" after the load address, the escape byte, then the
// packed frames.
ReadResult ReadC64DrazlacePacked(const std::string& fileName, TQFile& file, TQBitmap& image);
// Multicolor Interlace: 19434 bytes, two frames sharing their colour memory and background;
// another size gives 3.
ReadResult ReadC64MulticolourInterlace(const std::string& fileName, TQFile& file, TQBitmap& image);
