// Channel swaps and channel extraction.
#pragma once

#include "core/qbitmap.h"

// The new red, green and blue, named by the old channels they are taken from.
enum class ChannelOrder { RBG, BGR, BRG, GRB, GBR };

enum class ColourChannel { Red, Green, Blue, Alpha };

// Rearranges red, green and blue; alpha is kept.
void SwapChannels(TQBitmap& bitmap, ChannelOrder order);

// Red, green and blue all take the channel's value (a gray picture of that channel), and every
// pixel becomes opaque: the alpha channel of a fully transparent pixel gives opaque black.
void ExtractChannel(TQBitmap& bitmap, ColourChannel channel);
