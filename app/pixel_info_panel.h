// The pixel information panel: it follows the pointer over the view and tells the position
// and colour of the pixel under it, with buttons that copy the colour.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QToolButton>
#include <QWidget>

#include "core/bitmap32.h"

class ImageView;

class PixelInfoPanel : public QWidget {
    Q_OBJECT

  public:
    PixelInfoPanel(ImageView* view, QWidget* parent);

    // "Show Color Information": unfreezes, switches the panel on or off and gives the view
    // the pipette cursor while it is on. Returns whether it is now on.
    bool Toggle();
    bool On() const { return on_; }
    // F4: the panel stops (or starts again) following the pointer.
    void ToggleFrozen() { frozen_ = !frozen_; }
    bool Frozen() const { return frozen_; }

    // The pointer moved to `position` in the view's viewport over `picture`.
    void Follow(QPoint position, const TBitmap32& picture);
    // The pointer left the view: the panel goes with it unless frozen.
    void PointerLeft();

    QString PositionText() const { return positionLabel_->text(); }
    QString RgbText() const { return rgbLabel_->text(); }
    QString HtmlText() const { return htmlLabel_->text(); }

  private:
    ImageView* view_;
    bool on_ = false;
    bool frozen_ = false;
    QLabel* positionLabel_;
    QLabel* rgbLabel_;
    QLabel* htmlLabel_;
};
