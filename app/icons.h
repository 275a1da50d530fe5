// The window's button pictures, drawn at run time so that they follow the theme's colours.
#pragma once

#include <QColor>
#include <QIcon>

enum class ButtonPicture {
    Close,
    Maximise,
    Minimise,
    Open,
    SaveAs,
    Grip,
    Effects,
    Undo,
    Menu,
    ZoomIn,
    ZoomOut,
    Zoom100,
    Next,
    Previous,
    Fullscreen
};

QIcon DrawButtonIcon(ButtonPicture picture, const QColor& colour, int size = 20);
