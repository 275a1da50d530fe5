// The binary pixel layouts of the gray and colour formats: records of a few bytes per pixel,
// packed gray levels, colour planes and coded rows.
#pragma once

#include "core/pixel_view.h"
#include "writers/colour/batched_bytes.h"
#include "writers/colour/formats.h"

// The bytes of one `record`.
int RecordSize(PixelRecord record);

// One `record` per pixel, each row from the left, rows in `order`.
void EncodeRecords(PixelView picture, PixelRecord record, ColourRowOrder order, BatchedBytes& out);

// Two pixels a byte from the top row: the left pixel's red div 16 in the high nibble, the
// right one's in the low nibble (0 where an odd row has no right pixel).
void EncodeGrayNibbles(PixelView picture, BatchedBytes& out);

// The red byte of every pixel, rows from the top; then every green byte; then every blue one.
void EncodeImagePlanes(PixelView picture, BatchedBytes& out);

// Per row from the top: its red bytes, its green bytes, its blue bytes. With `numbered`, the
// little-endian word (row index + 1) follows every row but the last.
void EncodeRowPlanes(PixelView picture, bool numbered, BatchedBytes& out);

// A record per row from the top. A row of one 32-bit value gives 01 when its colour is black,
// 02 for white, 03 and the level for any other gray, 04 and R G B for any other colour; a
// row of several values gives 05 and its pixels as R G B.
void EncodeRowCodes(PixelView picture, BatchedBytes& out);
