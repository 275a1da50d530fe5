// The scrollable, zoomable view of the display bitmap. It paints only the region of the picture
// that is visible, straight from the bitmap's memory (no copy), at the current scale.
#pragma once

#include <QAbstractScrollArea>

class QPainter;

#include "core/bitmap32.h"

class TImgView32 : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit TImgView32(QWidget* parent = nullptr);

    // The bitmap shown; it belongs to the caller and must outlive the view (or be replaced).
    void SetBitmap(const TBitmap32* bitmap);
    // Call after the bitmap's pixels or size changed.
    void BitmapChanged();

    double Scale() const { return scale_; }
    void SetScale(double scale);

    // The picture's on-screen size at the current scale.
    QSize ScaledSize() const;
    // Number of paints that showed a picture (the start-up measurement waits for the first).
    int PicturePaints() const { return picturePaints_; }

  signals:
    // After every paint, with or without a picture.
    void Painted();
    void DoubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void PaintPicture(QPainter& painter, const QRect& dirty);
    void UpdateScrollBars();
    // Top-left corner of the picture in viewport coordinates (centred when it is smaller).
    QPointF PictureOrigin() const;

    const TBitmap32* bitmap_ = nullptr;
    double scale_ = 1.0;
    int picturePaints_ = 0;
};
