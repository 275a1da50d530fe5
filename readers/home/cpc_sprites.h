// "SGX" sprite collections of the Amstrad CPC, laid out into one picture. The file is a run of
// records:
// - FF and a word: the next sprite starts a new line, below the line before;
// - 00 and a word: the end of the collection;
// - 40, a mode byte (5: 16 colours, four bits a pixel; 0: four colours, two bits a pixel; any
//   other mode cannot be read), a word, then the width and height as words, and the rows;
// - any other byte, then the width and height as bytes, and rows of four-colour pixels whose
//   bits are interleaved as the CPC's screen keeps them.
// Rows start on a byte boundary. The picture is as wide as the widths of every sprite that
// continues a line put together, and as tall as the first sprite and every sprite that starts
// a new line; a sprite reaching past that is cut at its edge.
#pragma once

#include "readers/reader.h"

ReadResult ReadCpcSprites(const std::string& fileName, TQFile& file, TQBitmap& image);
