// The effect table: every effect id the viewer knows, the operation it runs, its name on the
// command line and the values it accepts. The Effects menu, the value dialog's preview and
// kezconv all run effects through it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/bitmap32.h"
#include "core/qbitmap.h"

// What one run of an effect gets besides the picture: the value (levels, amount, bits...),
// and for the two resize effects a second value and a text (height and anchor or resampler).
struct EffectArguments {
    int value = 0;
    int second = 0;
    std::string text;
};

// Positive ids work on a raster made from the picture; negative ids on a copy of the display
// bitmap. An operation may replace the picture by one of another size.
using RasterOperation = void (*)(TQBitmap& bitmap, const EffectArguments& arguments);
using DisplayOperation = void (*)(TBitmap32& bitmap, const EffectArguments& arguments);

struct EffectRow {
    int id;
    const char* name;          // command-line name: lower-case words joined by hyphens
    const char* operation;     // the operation's own name
    RasterOperation raster;    // positive ids; nullptr while the operation is not written yet
    DisplayOperation display;  // negative ids; likewise
    // The values the effect takes; minimum > maximum when it takes none.
    int minimum = 1;
    int maximum = 0;
    int defaultValue = 0;
    // When not empty, the only values within the range that mean something.
    std::span<const int> choices = {};

    bool TakesValue() const { return minimum <= maximum; }
    bool AcceptsValue(int value) const;
    bool Available() const { return raster || display; }
};

std::span<const EffectRow> EffectTable();

// The row of an id, or nullptr.
const EffectRow* FindEffect(int id);
// The row named `name` (its command-line name, or its id as a number), or nullptr.
const EffectRow* FindEffectByName(std::string_view name);

// Runs the effect on the picture in place. An id without an operation (or unknown) leaves the
// picture unchanged.
void ApplyEffect(int id, TBitmap32& picture, const EffectArguments& arguments);
// The raster half alone, for callers that already hold a raster (positive ids only).
void ApplyRasterEffect(int id, TQBitmap& raster, const EffectArguments& arguments);
