// The Effects menu built from the item table, and its "Filters" copy.
#pragma once

#include <QMenu>
#include <functional>

#include "app/logic/effects_menu_items.h"

// Builds the menu; choosing an item calls `activate` with its row. Items of the external
// converter carry the property "converter" so the caller can show them only when it exists.
QMenu* BuildEffectsMenu(QWidget* parent, std::function<void(const EffectMenuItem&)> activate);

// Copies every top-level item of `source` into `target` with the same caption, and the items
// of each submenu as its children, each running the same action as its original. Copies keep
// no visibility of their own: all of them are shown.
void CopyMenuInto(const QMenu& source, QMenu& target);
