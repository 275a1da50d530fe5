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
    Fullscreen,
    NextFrame,
    PreviousFrame,
    Selector,
    Copy
};

QIcon DrawButtonIcon(ButtonPicture picture, const QColor& colour, int size = 20);

class QCursor;
// The colour-picking cursor shown over the view while the pixel information is on; its hot
// spot is the pipette's tip.
QCursor PipetteCursor();
