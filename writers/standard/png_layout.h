// How a picture is stored in a PNG: the smallest colour type and bit depth that keep every
// pixel exactly (gray at 1, 2, 4 or 8 bits, a palette of up to 256 colours, RGB), each with
// or without alpha.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/pixel_view.h"

// Up to 257 colours, each with a small number (its palette index), in a table of open
// addresses: the per-pixel look-ups of a palette picture cost a multiplication and a compare
// or two, far less than a general hash map.
class ColourNumbers {
  public:
    static constexpr std::size_t kMaxColours = 257;

    ColourNumbers() { values_.fill(kEmpty); }

    // The number of `colour`, or -1 when it has none.
    int Find(TPixel colour) const {
        for (std::size_t slot = Slot(colour);; slot = (slot + 1) & (kSlots - 1)) {
            if (values_[slot] == kEmpty) return -1;
            if (keys_[slot] == colour) return values_[slot];
        }
    }
    // Gives `colour` the number `value` unless it has one; false when the table is full.
    bool Insert(TPixel colour, std::uint16_t value) {
        std::size_t slot = Slot(colour);
        for (; values_[slot] != kEmpty; slot = (slot + 1) & (kSlots - 1))
            if (keys_[slot] == colour) return true;
        if (count_ == kMaxColours) return false;
        keys_[slot] = colour;
        values_[slot] = value;
        ++count_;
        return true;
    }
    std::size_t Size() const { return count_; }

  private:
    static constexpr std::size_t kSlots = 1024;  // under a third full, so probes stay short
    static constexpr std::uint16_t kEmpty = 0xFFFF;
    static std::size_t Slot(TPixel colour) { return (colour * 0x9E3779B1u) >> 22; }

    std::array<TPixel, kSlots> keys_{};
    std::array<std::uint16_t, kSlots> values_{};
    std::size_t count_ = 0;
};

enum class PngColourType { Gray, GrayAlpha, Palette, Rgb, RgbAlpha };

struct PngLayout {
    PngColourType colourType = PngColourType::Rgb;
    int bitDepth = 8;
    // For Palette: the colours, those with alpha below 255 first so the tRNS chunk stays short.
    std::vector<TPixel> palette;
};

PngLayout ChoosePngLayout(PixelView image);
