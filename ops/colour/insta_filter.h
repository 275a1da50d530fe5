// The InstaLike looks: each is a curve set, one curve per channel, that the picture is pulled
// toward by an amount from 0 (unchanged) to 100 (the curves exactly).
#pragma once

#include "core/qbitmap.h"
#include "ops/colour/pixel_lookup.h"

struct CurveSet {
    ChannelCurve red, green, blue;
};

// In the order of their effect ids, 45 to 62.
enum class InstaLook {
    XPro2,
    Brannan,
    Brooklyn,
    Charmes,
    Kelvin,
    Mayfair,
    Sierra,
    Skyline,
    Stinson,
    Vesper,
    Amaro,
    Hefe,
    Hudson,
    LoFi,
    Nashville,
    Rise,
    Valencia,
    Walden,
};
constexpr int kInstaLookCount = 18;

// The look's curves (in insta_curves.cpp, generated from the curves' points).
const CurveSet& InstaCurves(InstaLook look);

// At amount 100 every channel takes its curve's value; below, with x = amount / 100, a channel
// c becomes x * curve[c] + (1 - x) * c, limited to 0..255 and truncated. Alpha is kept.
void InstaFilter(TQBitmap& bitmap, const CurveSet& curves, int amount);
