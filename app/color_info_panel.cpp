/*
 * Shows the position and colour of the picture pixel under the pointer in a small panel beside it,
 * with buttons that copy the colour texts. Toggle turns the panel on or off and swaps the view's
 * cursor for the pipette. Follow takes pointer positions in viewport coordinates, refreshes the
 * texts and moves the panel, except while it is off or frozen. PointerLeft hides it. The on_ and
 * frozen_ flags are shared by all three.
 */
#include "app/color_info_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>

#include "app/icons.h"
#include "app/image_view.h"
#include "app/logic/pixel_info.h"

TColorInfoPanel::TColorInfoPanel(TImgView32* view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName("Panel2");
    setAttribute(Qt::WA_StyledBackground);
    // Keeps the panel taking mouse clicks, so its copy buttons can be pressed.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 6, 6);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    label59_ = new QLabel(this);
    label59_->setObjectName("Label59");
    label60_ = new QLabel(this);
    label60_->setObjectName("Label60");
    label61_ = new QLabel(this);
    label61_->setObjectName("Label61");
    auto* freeze = new QLabel("(Press F4 to freeze)", this);
    freeze->setObjectName("FreezeCaption");
    // Each button reads its label's text when clicked and passes it through `text`, so it copies
    // the texts last shown rather than those of the panel's creation.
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
    layout->addWidget(label59_, 0, 0);
    layout->addWidget(label60_, 1, 0);
    layout->addWidget(copyButton("Image38", label60_, RgbClipboardText), 1, 1);
    layout->addWidget(label61_, 2, 0);
    layout->addWidget(copyButton("Image39", label61_, HtmlClipboardText), 2, 1);
    layout->addWidget(freeze, 3, 0, 1, 2);
    hide();
}

bool TColorInfoPanel::Toggle() {
    // A toggle in either direction also clears the freeze.
    frozen_ = false;
    on_ = !on_;
    setVisible(on_);
    view_->SetPictureCursor(on_ ? PipetteCursor() : QCursor());
    return on_;
}

void TColorInfoPanel::Follow(QPoint position, const TBitmap32& picture) {
    if (frozen_ || !on_) return;
    const auto pixel =
        PixelAt(view_->ViewportToPicture(position), picture.Width(), picture.Height());
    // With no pixel under the pointer the panel hides, and its labels keep their old texts.
    setVisible(pixel.has_value());
    if (!pixel) return;
    const PixelInfoTexts texts =
        DescribePixel(pixel->x, pixel->y, picture.Pixel(pixel->x, pixel->y));
    label59_->setText(texts.position);
    label60_->setText(texts.rgb);
    label61_->setText(texts.html);
    // Resized to the new texts before it is moved, so its size matches what it now shows.
    adjustSize();
    // 20 pixels right of and below the pointer, in the window's coordinates.
    move(view_->viewport()->mapTo(parentWidget(), position + QPoint(20, 20)));
    raise();
}

void TColorInfoPanel::PointerLeft() {
    // A frozen panel stays where it was when the pointer leaves the view.
    if (on_ && !frozen_) hide();
}
