/*
 * Holds a fixed table of six colour themes, looks a theme up by its settings code and gives its
 * icon size. An unknown code falls back to the first entry, so a lookup never fails.
 */
#include "app/themes.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kDark(30, 30, 30);
const QColor kGrey(128, 128, 128);

// The order here is the order Themes() returns. Big themes get 28-pixel icons and small ones get
// 20.
const Theme kThemes[] = {
    {"SM", "Small White", kWhite, kBlack, "", "", false, kWhite, kBlack},
    {"SM_BL", "Small Black", kDark, kGrey, "_bl", "_bl", false, kDark, kGrey},
    {"HD", "Big White", kWhite, kBlack, "_hd", "", true, kWhite, kBlack},
    {"HD_BL", "Big Black", kDark, kGrey, "_hd_bl", "_bl", true, kDark, kGrey},
    {"VI", "Big Violet", QColor(126, 88, 194), kWhite, "_vi", "_vi", true, QColor(126, 88, 194),
     kWhite},
    {"NE", "Big Dark Violet", QColor(25, 0, 10), QColor(137, 25, 209), "_ne", "_ne", true,
     QColor(25, 0, 10), QColor(137, 25, 209)},
};

}  // namespace

std::span<const Theme> Themes() {
    return kThemes;
}

const Theme& FindTheme(const QString& code) {
    for (const Theme& theme : kThemes)
        if (code == theme.code) return theme;
    return kThemes[0];
}

int ThemeIconSize(const Theme& theme) {
    return theme.big ? 28 : 20;
}
