// The selection frame over the view: a rectangle in picture coordinates that the user shows,
// moves and resizes with the mouse, and that Crop Selection cuts the picture to.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

class SelectionFrame {
  public:
    // Where a point lies on the frame: its inside, one of the eight handles, or elsewhere.
    enum class Part {
        None,
        Inside,
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight
    };

    bool Visible() const { return visible_; }
    const QRectF& Rect() const { return rect_; }

    // "Show Selector": a square of `screenSide` screen pixels centred in a view of the given
    // size, placed in picture coordinates. `toPicture` maps a view position to the picture.
    template <typename ToPicture>
    void Show(double screenSide, double scale, QSizeF view, ToPicture toPicture) {
        if (visible_ || !(scale > 0)) return;
        const QPointF corner =
            toPicture(QPointF((view.width() - screenSide) / 2, (view.height() - screenSide) / 2));
        const double side = screenSide / scale;
        rect_ = QRectF(corner, QSizeF(side, side));
        visible_ = true;
    }
    void Hide();

    // What lies under `point`; handles catch the pointer within `reach` picture units.
    Part HitTest(QPointF point, double reach) const;
    // A drag of `part` that started at `point`; later positions go to DragTo.
    void BeginDrag(Part part, QPointF point);
    void DragTo(QPointF point);
    void EndDrag() { dragPart_ = Part::None; }
    bool Dragging() const { return dragPart_ != Part::None; }

    // "Resize Selector": the corner rounded to whole pixels (halves to even) and the frame made
    // width x height from there.
    void SetSize(int width, int height);

    // The rectangle Crop Selection cuts: the corner rounded to the nearest whole pixel, and the
    // width and height each rounded.
    QRect CropRect() const;

  private:
    bool visible_ = false;
    QRectF rect_;
    Part dragPart_ = Part::None;
    QPointF dragStart_;
    QRectF startRect_;
};
