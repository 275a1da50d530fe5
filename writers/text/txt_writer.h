// The TXT writer of Save As: the picture reduced to 160 characters a row and four dithered
// gray levels, drawn with the ASCII-art ramp.
#pragma once

#include "core/bitmap32.h"
#include "core/qbitmap.h"
#include "core/qfile.h"
#include "writers/writer.h"

inline constexpr int kTxtColumns = 160;

// Rows for a width x height picture: height * 0.37 / (width / 160), rounded to the nearest
// integer with halves to the even one: a character is about 2.7 times as tall as it is wide,
// so a row of text stands for 1 / 0.37 times the pixels that a column does. Never below 1, so
// that a very wide picture still gives a line, nor above what a raster of 160 columns may hold.
int TxtRowCount(int width, int height);

// Writer contract: stretches the source to 160 x TxtRowCount with the Mitchell kernel, reduces
// it to four gray levels with Floyd-Steinberg diffusion, and writes one character a pixel,
// each row ended by CR LF.
WriteResult WriteTxt(const TBitmap32& source, TQBitmap& work, TQFile& out);
