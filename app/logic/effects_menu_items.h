// The Effects menu as data: every submenu, separator and item in order, with what each item
// does. The menu, its "Filters" copy and the tests are built from this one table.
#pragma once

#include <span>

enum class EffectMenuAction {
    Submenu,     // opens the items of level 1 that follow it
    Separator,   //
    Run,         // RunEffect(id, value)
    RunDisplay,  // RunDisplayEffect(id, value)
    Dialog,      // the value dialog for id with caption, minimum, default, maximum
    Window,      // opens a window of its own (palette, resize, canvas)
    Converter,   // an effect of the external converter program, named by `caption`
};

struct EffectMenuItem {
    int level;  // 0: in the menu itself; 1: in the last submenu above it
    const char* caption;
    EffectMenuAction action;
    int id = 0;
    int value = 0;
    const char* dialogCaption = nullptr;
    int minimum = 0;
    int defaultValue = 0;
    int maximum = 0;
    const char* converterEffect = nullptr;  // Converter: the converter's effect name
};

std::span<const EffectMenuItem> EffectMenuItems();

// True for "From Palette", the item that opens the palette window.
bool OpensPaletteWindow(const EffectMenuItem& item);

// True for "Resize Image" and "Resize Canvas", the items that open the resize windows.
bool OpensResizeWindow(const EffectMenuItem& item);
bool OpensResizeCanvasWindow(const EffectMenuItem& item);

// True when choosing the item does something today: its effect has an operation, or its
// window exists. Items that would do nothing are shown disabled.
bool EffectMenuItemWorks(const EffectMenuItem& item);
