// The text pixel layouts of the colour formats: comma-separated gray values, HTML table cells,
// VRML texture values and two fixed-width digit dumps. Only the pixels are written here; the
// text around them is the format's header and trailer.
#pragma once

#include "core/pixel_view.h"
#include "writers/colour/batched_bytes.h"

// Per row from the top, each pixel's red byte in decimal, "," between two values and CR LF
// after the last one.
void EncodeCommaValues(PixelView picture, BatchedBytes& out);

// Per row from the top "<tr>", then a cell <td bgcolor="#RRGGBB"> per pixel (upper-case
// digits); CR LF after every 20th cell of the whole table. Rows and cells are left open.
void EncodeHtmlCells(PixelView picture, BatchedBytes& out);

// From the bottom row up, "0xRRGGBB" per pixel, counted from 1 over the whole picture: CR
// after every fourth value, a space after any other.
void EncodeVrmlHexValues(PixelView picture, BatchedBytes& out);

// RRGGBB in upper-case hexadecimal per pixel, rows from the top.
void EncodeHexDigits(PixelView picture, BatchedBytes& out);

// Per pixel, rows from the top: R * 100 div 256, G * 100 div 256, B * 100 div 256 as two
// decimal digits each.
void EncodePercentDigits(PixelView picture, BatchedBytes& out);
