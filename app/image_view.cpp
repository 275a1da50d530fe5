/*
 * A scroll area that paints a bitmap it does not own, stretched by scale_, centred when smaller
 * than the viewport, and overlaid with a draggable selection frame. The scroll bar ranges come
 * from the scaled size and the viewport size. PictureOrigin turns either the centring or the
 * scroll values into the picture's top left, the base of both coordinate mappings. After changing
 * the bitmap's pixels, callers call BitmapChanged, which bumps generation_, the value handed to
 * the renderer with each paint. Mouse events reach the selection first and otherwise pass to the
 * base class, with signals for moves, double clicks and Ctrl-clicks on the frame.
 */
#include "app/image_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/bitmap_image.h"

ImageView::ImageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // paintEvent fills its whole dirty rectangle itself, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // Mouse tracking delivers moves with no button held, for the cursor shapes and PointerMoved.
    viewport()->setMouseTracking(true);
}

void ImageView::SetBitmap(const TBitmap32* bitmap) {
    // Only the pointer is kept, so the bitmap must outlive the view or be replaced before it goes.
    bitmap_ = bitmap;
    BitmapChanged();
}

void ImageView::BitmapChanged() {
    // generation_ goes to the renderer on every paint; bumping it marks the bitmap as changed even
    // when its address stays the same.
    ++generation_;
    UpdateScrollBars();
    viewport()->update();
}

void ImageView::SetKernel(ResamplerKernel kernel) {
    kernel_ = kernel;
    viewport()->update();
}

void ImageView::SetPictureCursor(const QCursor& cursor) {
    pictureCursor_ = cursor;
    viewport()->setCursor(cursor);
}

void ImageView::SetScale(double scale) {
    // Written as !(scale > 0) so that NaN is refused as well as zero and negative scales.
    if (!(scale > 0)) return;
    scale_ = scale;
    UpdateScrollBars();
    viewport()->update();
}

QSize ImageView::ScaledSize() const {
    if (!bitmap_ || bitmap_->Empty()) return QSize(0, 0);
    // Example: 320 by 200 at scale 1.5 gives 480 by 300. lround rounds halves away from zero.
    return QSize(int(std::lround(bitmap_->Width() * scale_)),
                 int(std::lround(bitmap_->Height() * scale_)));
}

void ImageView::UpdateScrollBars() {
    const QSize picture = ScaledSize();
    const QSize area = viewport()->size();
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    // The range is zero when the picture fits. For example, a 480-wide picture in a 400-wide
    // viewport scrolls from 0 to 80.
    horizontalScrollBar()->setRange(0, std::max(0, picture.width() - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, picture.height() - area.height()));
}

QPointF ImageView::PictureOrigin() const {
    const QSize picture = ScaledSize();
    const QSize area = viewport()->size();
    // Example: a 300-high picture in a 500-high viewport starts at y 100. A taller one starts at
    // minus the scroll value.
    const double x = picture.width() < area.width() ? (area.width() - picture.width()) / 2.0
                                                    : -horizontalScrollBar()->value();
    const double y = picture.height() < area.height() ? (area.height() - picture.height()) / 2.0
                                                      : -verticalScrollBar()->value();
    // Floored so the origin is a whole pixel, matching the integer origin PaintPicture draws at.
    return QPointF(std::floor(x), std::floor(y));
}

QPointF ImageView::ViewportToPicture(QPointF position) const {
    // Example: with origin (100, 50) and scale 2, viewport point (140, 70) is picture point (20,
    // 10).
    return (position - PictureOrigin()) / scale_;
}

QPointF ImageView::PictureToViewport(QPointF point) const {
    return point * scale_ + PictureOrigin();
}

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (bitmap_ && !bitmap_->Empty()) PaintPicture(painter, event->rect());
    // The frame is painted after the picture, so it lies on top. Painted is emitted after every
    // paint, whether or not a picture is shown.
    if (selection_.Visible()) PaintSelection(painter);
    emit Painted();
}

// The frame is dashed white-white-black-black so that it shows on any picture; its eight
// handles are small white squares.
void ImageView::PaintSelection(QPainter& painter) {
    const QRectF frame(PictureToViewport(selection_.Rect().topLeft()),
                       PictureToViewport(selection_.Rect().bottomRight()));
    // Inset by half a pixel, so that 1-pixel lines drawn without antialiasing cover whole pixels
    // just inside the frame.
    const QRectF outline = frame.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(outline);
    QPen dashes(Qt::black, 1, Qt::CustomDashLine, Qt::FlatCap);
    dashes.setDashPattern({2, 2});
    dashes.setDashOffset(2);
    painter.setPen(dashes);
    painter.drawRect(outline);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const double xs[] = {frame.left(), frame.center().x(), frame.right()};
    const double ys[] = {frame.top(), frame.center().y(), frame.bottom()};
    // Eight handles: every pairing of left, centre or right with top, centre or bottom except the
    // middle one, each a 4 by 4 square near the rounded point.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                painter.drawRect(QRectF(std::round(xs[i]) - 2.5, std::round(ys[j]) - 2.5, 4, 4));
}

void ImageView::PaintPicture(QPainter& painter, const QRect& dirty) {
    // Only the picture area under the dirty rectangle is resampled and drawn, one screen pixel
    // for one pixel of the stretched picture.
    const QPoint origin = PictureOrigin().toPoint();
    // Example: origin (100, 50), scaled size 480 by 300 and dirty rectangle (0, 0, 200, 100) give
    // a target of (100, 50, 100, 50). The renderer is then asked for the block at (0, 0) of the
    // stretched picture.
    const QRect target = QRect(origin, ScaledSize()).intersected(dirty);
    if (target.isEmpty()) return;
    renderer_.Render(*bitmap_, generation_, scale_, kernel_, target.left() - origin.x(),
                     target.top() - origin.y(), target.width(), target.height(), visible_);
    // visible_ holds the renderer's output; it is wrapped without copying and drawn at once.
    painter.drawImage(target.topLeft(), WrapBitmap(visible_));
    // Counts only the paints that drew part of the picture.
    ++picturePaints_;
}

void ImageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport size, so they are refreshed after every resize.
    UpdateScrollBars();
}

namespace {

Qt::CursorShape FramePartCursor(SelectionFrame::Part part) {
    using Part = SelectionFrame::Part;
    switch (part) {
        case Part::Inside:
            return Qt::SizeAllCursor;
        case Part::Left:
        case Part::Right:
            return Qt::SizeHorCursor;
        case Part::Top:
        case Part::Bottom:
            return Qt::SizeVerCursor;
        case Part::TopLeft:
        case Part::BottomRight:
            return Qt::SizeFDiagCursor;
        case Part::TopRight:
        case Part::BottomLeft:
            return Qt::SizeBDiagCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace

void ImageView::mousePressEvent(QMouseEvent* event) {
    const QPointF point = ViewportToPicture(event->position());
    // The reach is divided by the scale so that handles catch the same screen distance at any
    // zoom: at scale 2 it covers half as many picture pixels.
    const auto part = selection_.HitTest(point, kHandleReach / scale_);
    if (event->button() == Qt::LeftButton && part != SelectionFrame::Part::None) {
        // Ctrl with a left press on the frame emits SelectorClicked instead of starting a drag.
        if (event->modifiers() & Qt::ControlModifier) {
            emit SelectorClicked();
        } else {
            selection_.BeginDrag(part, point);
        }
        event->accept();
        return;
    }
    // Presses off the frame, or with other buttons, go on to the scroll area.
    QAbstractScrollArea::mousePressEvent(event);
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = ViewportToPicture(event->position());
    if (selection_.Dragging()) {
        selection_.DragTo(point);
        viewport()->update();
    } else {
        const auto part = selection_.HitTest(point, kHandleReach / scale_);
        if (part == SelectionFrame::Part::None)
            viewport()->setCursor(pictureCursor_);
        else
            viewport()->setCursor(FramePartCursor(part));
    }
    // Emitted in viewport coordinates on every move, whether or not a drag is running.
    emit PointerMoved(event->position().toPoint());
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (selection_.Dragging()) {
        // Any button's release ends a running drag.
        selection_.EndDrag();
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit DoubleClicked();
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}
