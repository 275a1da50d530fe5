// "Resize Canvas": the canvas's new width and height in pixels or per cent, and where the
// picture sits on it, chosen on a 3 x 3 grid of squares. OK hands the size in pixels and the
// anchor's name to the caller, which runs Resize Canvas on the picture.
#pragma once

#include <QPushButton>
#include <QToolButton>
#include <array>
#include <functional>

#include "tools/picture_size_boxes.h"
#include "tools/tool_window.h"

class ResizeCanvasWindow : public ToolWindow {
    Q_OBJECT

  public:
    using Apply = std::function<void(int width, int height, const QString& anchor)>;
    // The chosen square's colour; the others are white.
    static const QColor kChosenColour;

    explicit ResizeCanvasWindow(QWidget* parent);

    // Shows the window (modal, returning at once) for a picture of width x height, anchored in
    // the middle.
    void Open(int width, int height, Apply apply);

    // The anchor 1..9, in reading order from the top left, and its name ("TL" ... "BR").
    int Anchor() const { return anchor_; }
    QString AnchorName() const;
    // Chooses an anchor, as a click on its square does.
    void SetAnchor(int anchor);
    // The square of anchor 1..9.
    QToolButton* AnchorSquare(int anchor) const { return squares_[std::size_t(anchor - 1)]; }

    PictureSizeBoxes* SizeBoxes() const { return sizeBoxes_; }

  private:
    void OkClicked();

    PictureSizeBoxes* sizeBoxes_;
    std::array<QToolButton*, 9> squares_{};
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    // The one record of the anchor: the squares are painted from it and OK reads it.
    int anchor_ = 5;
    Apply apply_;
};
