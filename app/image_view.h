// The scrollable, zoomable view of the display bitmap. It paints only the region of the picture
// that is visible, straight from the bitmap's memory (no copy), at the current scale.
#pragma once

#include <QAbstractScrollArea>
#include <QCursor>

class QPainter;

#include "app/logic/selection_frame.h"
#include "core/bitmap32.h"
#include "core/resampler.h"
#include "core/view_render.h"

class ImageView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit ImageView(QWidget* parent = nullptr);

    // The bitmap shown; it belongs to the caller and must outlive the view (or be replaced).
    void SetBitmap(const TBitmap32* bitmap);
    // Call after the bitmap's pixels or size changed.
    void BitmapChanged();

    double Scale() const { return scale_; }
    void SetScale(double scale);

    // The kernel the picture is resampled with for the screen.
    void SetKernel(ResamplerKernel kernel);
    ResamplerKernel Kernel() const { return kernel_; }

    // The picture's on-screen size at the current scale.
    QSize ScaledSize() const;
    // Between positions in the viewport and picture coordinates (fractions kept).
    QPointF ViewportToPicture(QPointF position) const;
    QPointF PictureToViewport(QPointF point) const;

    // The selection frame drawn over the picture; call Selection changed after changing it.
    SelectionFrame& Selection() { return selection_; }
    void SelectionChanged() { viewport()->update(); }
    // The cursor shown over the picture when the pointer is not on the selection frame.
    void SetPictureCursor(const QCursor& cursor);
    // Number of paints that showed a picture (the start-up measurement waits for the first).
    int PicturePaints() const { return picturePaints_; }

  signals:
    // After every paint, with or without a picture.
    void Painted();
    void DoubleClicked();
    // The pointer moved over the viewport (viewport coordinates).
    void PointerMoved(QPoint position);
    // The selection frame was clicked with Ctrl held.
    void SelectorClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void PaintPicture(QPainter& painter, const QRect& dirty);
    void PaintSelection(QPainter& painter);
    // How near (in screen pixels) the pointer must be to catch a handle of the frame.
    static constexpr double kHandleReach = 4.0;
    void UpdateScrollBars();
    // Top-left corner of the picture in viewport coordinates (centred when it is smaller).
    QPointF PictureOrigin() const;

    const TBitmap32* bitmap_ = nullptr;
    double scale_ = 1.0;
    ResamplerKernel kernel_ = ResamplerKernel::Box;
    // The visible part resampled for the screen; the renderer keeps work per picture and scale,
    // and `generation_` tells it when the picture changed.
    ViewRenderer renderer_;
    std::uint64_t generation_ = 0;
    TBitmap32 visible_;
    SelectionFrame selection_;
    QCursor pictureCursor_;
    int picturePaints_ = 0;
};
