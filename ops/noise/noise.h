// Noise: random changes to the colour channels drawn from the program's random source (seed it
// for a repeatable picture). Pixels are visited row by row from the top left, each drawing its
// numbers in turn, so a seed gives the same picture on every machine. Alpha is kept.
#pragma once

#include "core/qbitmap.h"

// Per pixel c = a number from 0 to 255: below amount div 2 red, green and blue rise by 15,
// else below amount they fall by 15 (limited to 0..255). About amount/256 of the pixels change.
void AddNoise(TQBitmap& bitmap, int amount);
// Per pixel c = a number from 0 to 255: below amount div 2 the pixel turns white (salt), else
// below amount black (pepper).
void AddSaltPepper(TQBitmap& bitmap, int amount);
// Per pixel three numbers n from 0 to amount-1, for red, green and blue: each channel changes
// by n - amount div 2 (limited to 0..255). Amount 0 or 1 changes nothing.
void AddFilmGrain(TQBitmap& bitmap, int amount);
