/*
 * Frame controls for a borderless window: the title panel and the corner grip pass left-button
 * presses to the window system through QWindow, which then moves or resizes the top-level window
 * itself, so neither widget follows the mouse afterwards. A double click on the panel only emits
 * DoubleClicked; the panel changes nothing itself.
 */
#include "app/title_panel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QWindow>

#include "app/icons.h"

void StartWindowMove(QWidget* widget) {
    // windowHandle() is null while the top-level window has no native window, and then the press
    // moves nothing.
    if (QWindow* window = widget->window()->windowHandle()) window->startSystemMove();
}

TitlePanel::TitlePanel(const QString& title, QWidget* parent)
    : QWidget(parent), caption_(new QLabel(title, this)) {
    setAutoFillBackground(true);
    // The fixed height keeps the panel the same 28 pixels whatever the caption's font asks for.
    setFixedHeight(28);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 2, 0);
    layout->setSpacing(2);
    caption_->setObjectName("TitleCaption");
    layout->addWidget(caption_);
    layout->addStretch();
}

void TitlePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) StartWindowMove(this);
    QWidget::mousePressEvent(event);
}

void TitlePanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

ResizeGrip::ResizeGrip(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::SizeFDiagCursor);
    setFixedSize(16, 16);
    // The grip's picture is drawn once, in the palette's text colour at construction; a later
    // palette change leaves it as it was.
    setPixmap(DrawButtonIcon(ButtonPicture::Grip, palette().color(QPalette::WindowText), 16)
                  .pixmap(16, 16));
}

void ResizeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Both edges together make the system resize act from the bottom-right corner.
        if (QWindow* window = this->window()->windowHandle())
            window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    }
    QLabel::mousePressEvent(event);
}
