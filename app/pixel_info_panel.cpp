/*
 * A floating panel over the main window follows the pointer across the view while it is on,
 * showing the position, RGB and HTML colour of the pixel underneath. Follow maps the viewport
 * point to picture coordinates, fills the labels from DescribePixel and places the panel beside
 * the pointer. Freezing stops Follow and PointerLeft from moving or hiding it, so the copy buttons
 * can be reached. Toggle always clears the freeze and swaps the view's cursor.
 */
#include "app/pixel_info_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>

#include "app/icons.h"
#include "app/image_view.h"
#include "app/logic/pixel_info.h"

PixelInfoPanel::PixelInfoPanel(ImageView* view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName("PixelInfoPanel");
    setAttribute(Qt::WA_StyledBackground);
    // Mouse events must reach the panel so that its copy buttons can be clicked.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 6, 6);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    positionLabel_ = new QLabel(this);
    positionLabel_->setObjectName("PixelPositionLabel");
    rgbLabel_ = new QLabel(this);
    rgbLabel_->setObjectName("PixelRgbLabel");
    htmlLabel_ = new QLabel(this);
    htmlLabel_->setObjectName("PixelHtmlLabel");
    auto* freeze = new QLabel("(Press F4 to freeze)", this);
    freeze->setObjectName("FreezeCaption");
    // Each button copies its label's text as it is at click time, reformatted by `text`.
    const auto copyButton = [this](const char* name, QLabel* label,
                                   QString (*text)(const QString&)) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setToolTip("Copy");
        button->setAutoRaise(true);
        button->setIconSize(QSize(14, 14));
        button->setIcon(DrawButtonIcon(ButtonPicture::Copy, QColor(40, 40, 40), 14));
        connect(button, &QToolButton::clicked, this,
                [label, text] { QApplication::clipboard()->setText(text(label->text())); });
        return button;
    };
    layout->addWidget(positionLabel_, 0, 0);
    layout->addWidget(rgbLabel_, 1, 0);
    layout->addWidget(copyButton("CopyRgbButton", rgbLabel_, RgbClipboardText), 1, 1);
    layout->addWidget(htmlLabel_, 2, 0);
    layout->addWidget(copyButton("CopyHtmlButton", htmlLabel_, HtmlClipboardText), 2, 1);
    layout->addWidget(freeze, 3, 0, 1, 2);
    // The panel starts hidden and off.
    hide();
}

bool PixelInfoPanel::Toggle() {
    frozen_ = false;
    on_ = !on_;
    setVisible(on_);
    view_->SetPictureCursor(on_ ? PipetteCursor() : QCursor());
    return on_;
}

void PixelInfoPanel::Follow(QPoint position, const TBitmap32& picture) {
    if (frozen_ || !on_) return;
    // PixelAt gives nothing when the point lies outside the picture, and the panel then hides.
    const auto pixel =
        PixelAt(view_->ViewportToPicture(position), picture.Width(), picture.Height());
    setVisible(pixel.has_value());
    if (!pixel) return;
    const PixelInfoTexts texts =
        DescribePixel(pixel->x, pixel->y, picture.Pixel(pixel->x, pixel->y));
    positionLabel_->setText(texts.position);
    rgbLabel_->setText(texts.rgb);
    htmlLabel_->setText(texts.html);
    // The panel is resized to its new texts before it is moved.
    adjustSize();
    // 20 pixels right of and below the pointer, in the window's coordinates.
    move(view_->viewport()->mapTo(parentWidget(), position + QPoint(20, 20)));
    raise();
}

void PixelInfoPanel::PointerLeft() {
    if (on_ && !frozen_) hide();
}
