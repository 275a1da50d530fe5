#include "app/image_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/bitmap_image.h"

TImgView32::TImgView32(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void TImgView32::SetBitmap(const TBitmap32* bitmap) {
    bitmap_ = bitmap;
    BitmapChanged();
}

void TImgView32::BitmapChanged() {
    UpdateScrollBars();
    viewport()->update();
}

void TImgView32::SetScale(double scale) {
    if (!(scale > 0)) return;
    scale_ = scale;
    UpdateScrollBars();
    viewport()->update();
}

QSize TImgView32::ScaledSize() const {
    if (!bitmap_ || bitmap_->Empty()) return QSize(0, 0);
    return QSize(int(std::lround(bitmap_->Width() * scale_)),
                 int(std::lround(bitmap_->Height() * scale_)));
}

void TImgView32::UpdateScrollBars() {
    const QSize picture = ScaledSize();
    const QSize area = viewport()->size();
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    horizontalScrollBar()->setRange(0, std::max(0, picture.width() - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, picture.height() - area.height()));
}

QPointF TImgView32::PictureOrigin() const {
    const QSize picture = ScaledSize();
    const QSize area = viewport()->size();
    const double x = picture.width() < area.width() ? (area.width() - picture.width()) / 2.0
                                                    : -horizontalScrollBar()->value();
    const double y = picture.height() < area.height() ? (area.height() - picture.height()) / 2.0
                                                      : -verticalScrollBar()->value();
    return QPointF(std::floor(x), std::floor(y));
}

void TImgView32::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (bitmap_ && !bitmap_->Empty()) PaintPicture(painter, event->rect());
    emit Painted();
}

void TImgView32::PaintPicture(QPainter& painter, const QRect& dirty) {
    // Only the picture area under the dirty rectangle is drawn, taken from the matching part
    // of the bitmap.
    const QPointF origin = PictureOrigin();
    const QRectF pictureOnScreen(origin,
                                 QSizeF(bitmap_->Width() * scale_, bitmap_->Height() * scale_));
    const QRectF target = pictureOnScreen.intersected(QRectF(dirty));
    if (target.isEmpty()) return;
    const QRectF source((target.left() - origin.x()) / scale_, (target.top() - origin.y()) / scale_,
                        target.width() / scale_, target.height() / scale_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 1.0);
    painter.drawImage(target, WrapBitmap(*bitmap_), source);
    ++picturePaints_;
}

void TImgView32::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TImgView32::mouseDoubleClickEvent(QMouseEvent* event) {
    emit DoubleClicked();
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}
