// Turning a picture by any angle about its centre, keeping its size: the view's free rotation
// and the Rotate "Any Degree" effect.
#pragma once

#include "core/bitmap32.h"

// Turns the picture by `degrees`, counter-clockwise on screen for positive angles (as a left
// quarter turn), about the centre ((w-1)/2, (h-1)/2). Each pixel's centre is mapped back into
// the old picture and sampled bilinearly there, colour weighted by alpha so that transparent
// neighbours do not darken it. What turns out of the canvas is lost; where the turned picture
// does not reach, pixels are transparent black, and along its edges alpha falls off over one
// pixel. Multiples of 90 degrees use an exact sine and cosine, so pixels land on pixel centres
// and are copied unchanged: 0 and 360 leave the picture as it was, and on a square picture 90,
// 180 and 270 equal the quarter turns.
void RotateAny(TBitmap32& bitmap, double degrees);
