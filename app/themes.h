// The six colour themes: the colours of the panels and their text, and the size and suffix of
// the icons ("open" + "_hd_bl").
#pragma once

#include <QColor>
#include <QString>
#include <span>

struct Theme {
    const char* code;     // as the settings file keeps it
    const char* caption;  // the item under "Theme"
    QColor panel;
    QColor text;
    const char* iconSuffix;
    const char* separatorSuffix;
    bool big;  // larger icons
    // The thumbnail grid's selected cell.
    QColor selectedCell;
    QColor selectedText;
};

std::span<const Theme> Themes();
// The theme of `code`; any other code is "SM" (Small White).
const Theme& FindTheme(const QString& code);
// The icon size of a theme's buttons.
int ThemeIconSize(const Theme& theme);
