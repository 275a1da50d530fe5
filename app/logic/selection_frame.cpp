/*
 * Keeps one rectangle in picture coordinates that can be shown, hit-tested, dragged and rounded
 * into a crop rectangle. A drag runs BeginDrag, then DragTo for each pointer position, then
 * EndDrag. DragTo always rebuilds the rectangle from the rectangle and point saved at BeginDrag,
 * so successive moves do not pile up error. HitTest and BeginDrag do nothing while the frame is
 * hidden, and Hide also ends any drag.
 */
#include "app/logic/selection_frame.h"

#include <cmath>

void SelectionFrame::Hide() {
    visible_ = false;
    dragPart_ = Part::None;
}

// Example with a frame at (0,0) sized 100 x 50 and reach 4: point (2,27) is near the left side and
// near midY 25, so it gives Left; point (50,10) is near no side and lies inside, so it gives
// Inside. When the frame is narrower than twice the reach, left and right are both true and the
// earlier test wins, so TopLeft beats TopRight.
SelectionFrame::Part SelectionFrame::HitTest(QPointF point, double reach) const {
    if (!visible_) return Part::None;
    const auto near = [reach](double a, double b) { return std::abs(a - b) <= reach; };
    const double midX = rect_.center().x(), midY = rect_.center().y();
    const bool left = near(point.x(), rect_.left()), right = near(point.x(), rect_.right());
    const bool top = near(point.y(), rect_.top()), bottom = near(point.y(), rect_.bottom());
    // Corners first, then the handles in the middle of each side.
    if (top && left) return Part::TopLeft;
    if (top && right) return Part::TopRight;
    if (bottom && left) return Part::BottomLeft;
    if (bottom && right) return Part::BottomRight;
    if (left && near(point.y(), midY)) return Part::Left;
    if (right && near(point.y(), midY)) return Part::Right;
    if (top && near(point.x(), midX)) return Part::Top;
    if (bottom && near(point.x(), midX)) return Part::Bottom;
    return rect_.contains(point) ? Part::Inside : Part::None;
}

// A part of None is stored as given, which makes later DragTo calls do nothing. The rectangle is
// copied because DragTo applies the whole distance from the start point to this copy each time.
void SelectionFrame::BeginDrag(Part part, QPointF point) {
    if (!visible_) return;
    dragPart_ = part;
    dragStart_ = point;
    startRect_ = rect_;
}

// Corner parts appear in both switches, one moving a vertical side and the other a horizontal
// side. Example: a frame at (10,10) sized 100 x 50, TopLeft dragged from (10,10) to (130,20),
// gives left 130 against right 110 and top 20; normalized, that is x 110, width 20, y 20, height
// 40.
void SelectionFrame::DragTo(QPointF point) {
    if (dragPart_ == Part::None) return;
    const QPointF delta = point - dragStart_;
    QRectF r = startRect_;
    switch (dragPart_) {
        case Part::Inside:
            r.translate(delta);
            break;
        case Part::Left:
        case Part::TopLeft:
        case Part::BottomLeft:
            r.setLeft(r.left() + delta.x());
            break;
        case Part::Right:
        case Part::TopRight:
        case Part::BottomRight:
            r.setRight(r.right() + delta.x());
            break;
        default:
            break;
    }
    switch (dragPart_) {
        case Part::Top:
        case Part::TopLeft:
        case Part::TopRight:
            r.setTop(r.top() + delta.y());
            break;
        case Part::Bottom:
        case Part::BottomLeft:
        case Part::BottomRight:
            r.setBottom(r.bottom() + delta.y());
            break;
        default:
            break;
    }
    // A side dragged past the opposite one turns the frame over rather than inside out.
    rect_ = r.normalized();
}

// std::lround sends halves away from zero. Example: (10.4, 5.6) sized 20.4 x 9.6 gives (10, 6)
// sized 20 x 10.
QRect SelectionFrame::CropRect() const {
    // The corner is the rounded frame corner; the size is the frame's size rounded on its own.
    const auto round = [](double v) { return int(std::lround(v)); };
    return QRect(round(rect_.left()), round(rect_.top()), round(rect_.width()),
                 round(rect_.height()));
}

void SelectionFrame::SetSize(int width, int height) {
    // std::nearbyint follows the current rounding mode, which by default sends halves to even: a
    // left of 2.5 becomes 2 and 3.5 becomes 4. The drag state is left as it is.
    rect_ = QRectF(std::nearbyint(rect_.left()), std::nearbyint(rect_.top()), width, height);
}
