/*
 * Builds lookups that move channels and applies them through ApplyLookup. SwapChannels reorders
 * red, green and blue and keeps alpha, while ExtractChannel copies one channel into all three and
 * makes the picture opaque. Rearranged fills each old channel's table so its value lands at the
 * shift of every new channel taking it.
 */
#include "ops/colour/channels.h"

#include "ops/colour/pixel_lookup.h"

namespace {

constexpr int kAlphaShift = 24, kRedShift = 16, kGreenShift = 8, kBlueShift = 0;

std::array<TPixel, 256>& TableOf(PixelLookup& lookup, int shift) {
    switch (shift) {
        case kAlphaShift:
            return lookup.byAlpha;
        case kRedShift:
            return lookup.byRed;
        case kGreenShift:
            return lookup.byGreen;
        // Any shift other than 24, 16 or 8 selects the blue table.
        default:
            return lookup.byBlue;
    }
}

// New red, green and blue copied from the old channels at the given shifts; alpha kept or made
// opaque.
PixelLookup Rearranged(int redFrom, int greenFrom, int blueFrom, bool opaque) {
    PixelLookup lookup;
    for (TPixel v = 0; v < 256; ++v) {
        // Alpha is assigned before the ORs below, so when a new channel comes from alpha its bits
        // add to this entry instead of being overwritten.
        lookup.byAlpha[v] = opaque ? 0xFF000000u : v << kAlphaShift;
        TableOf(lookup, redFrom)[v] |= v << kRedShift;
        TableOf(lookup, greenFrom)[v] |= v << kGreenShift;
        TableOf(lookup, blueFrom)[v] |= v << kBlueShift;
    }
    return lookup;
}

}  // namespace

void SwapChannels(TQBitmap& bitmap, ChannelOrder order) {
    // Each entry is the shift of the old channel that the new red, green or blue comes from; GBR
    // and any unlisted value give green, blue, red.
    const auto [red, green, blue] = [order] {
        switch (order) {
            case ChannelOrder::RBG:
                return std::array{kRedShift, kBlueShift, kGreenShift};
            case ChannelOrder::BGR:
                return std::array{kBlueShift, kGreenShift, kRedShift};
            case ChannelOrder::BRG:
                return std::array{kBlueShift, kRedShift, kGreenShift};
            case ChannelOrder::GRB:
                return std::array{kGreenShift, kRedShift, kBlueShift};
            case ChannelOrder::GBR:
                break;
        }
        return std::array{kGreenShift, kBlueShift, kRedShift};
    }();
    ApplyLookup(bitmap, Rearranged(red, green, blue, false));
}

void ExtractChannel(TQBitmap& bitmap, ColourChannel channel) {
    const int from = channel == ColourChannel::Red     ? kRedShift
                     : channel == ColourChannel::Green ? kGreenShift
                     : channel == ColourChannel::Blue  ? kBlueShift
                                                       : kAlphaShift;
    // An old red of 200 then gives the pixel 0xFFC8C8C8, an opaque gray.
    ApplyLookup(bitmap, Rearranged(from, from, from, true));
}
