/*
 * Widgets for entering one number with a live preview. The slider, the number box and the arrows
 * all end in the number box, whose text is the one value Value() reads, and each change of it
 * redraws the preview from EffectController. ShowValueDialog has to run first: it sets up the
 * controller's state, whose range Step reads and whose shown flag ShowPreview checks. The preview
 * passes mouse presses, moves and releases on to the controller so the crop can be dragged.
 */
#include "app/value_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/bitmap_image.h"
#include "app/logic/effect_controller.h"

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {
    // The widget is the controller's preview size, so the bitmaps it hands back fill it.
    setFixedSize(EffectController::kPreviewWidth, EffectController::kPreviewHeight);
    setCursor(Qt::OpenHandCursor);
}

void PreviewImage::Show(TBitmap32 bitmap) {
    shown_ = std::move(bitmap);
    update();
}

void PreviewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 20, 20));
    if (shown_.Empty()) return;
    // Centred at scale 1: a 120-pixel-wide bitmap in a 200-pixel-wide widget starts at x 40; a
    // larger one gets a negative offset and is clipped on both sides.
    painter.drawImage(QPoint((width() - shown_.Width()) / 2, (height() - shown_.Height()) / 2),
                      WrapBitmap(shown_));
}

void PreviewImage::mousePressEvent(QMouseEvent* event) {
    // Widget coordinates, truncated to whole pixels.
    emit MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewImage::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewImage::mouseReleaseEvent(QMouseEvent*) {
    emit MouseUp();
}

ValueDialog::ValueDialog(EffectController& effects, QWidget* parent)
    : QWidget(parent), effects_(effects) {
    setObjectName("ValueDialog");
    setAttribute(Qt::WA_StyledBackground);
    captionLabel_ = new QLabel(this);
    captionLabel_->setObjectName("ValueCaption");
    slider_ = new QScrollBar(Qt::Horizontal, this);
    slider_->setObjectName("ValueSlider");
    slider_->setMinimumWidth(240);
    valueEdit_ = new QLineEdit(this);
    valueEdit_->setObjectName("ValueEdit");
    valueEdit_->setFixedWidth(56);
    // Up/down arrows beside the number box.
    auto* upDown = new QWidget(this);
    upDown->setObjectName("ValueArrows");
    auto* arrows = new QVBoxLayout(upDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    // Auto-repeat keeps a held arrow stepping by its delta.
    for (auto [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(upDown);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(18, 12);
        arrows->addWidget(button);
        // The init-capture copies the binding, which a lambda cannot capture by name before C++20.
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { Step(delta); });
    }
    preview_ = new PreviewImage(this);
    preview_->setObjectName("ValuePreview");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ValueOk");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("ValueCancel");

    auto* controls = new QVBoxLayout();
    controls->addWidget(captionLabel_);
    auto* valueRow = new QHBoxLayout();
    valueRow->addWidget(slider_, 1);
    valueRow->addWidget(valueEdit_);
    valueRow->addWidget(upDown);
    controls->addLayout(valueRow);
    controls->addStretch();
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    controls->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(preview_);
    layout->addLayout(controls, 1);

    // A slider move only sets the text; textChanged then runs ValueEdited, which sets the slider
    // back with its signals blocked, so the two never loop.
    connect(slider_, &QScrollBar::valueChanged, this, &ValueDialog::SliderMoved);
    connect(valueEdit_, &QLineEdit::textChanged, this, &ValueDialog::ValueEdited);
    connect(ok, &QPushButton::clicked, this, &ValueDialog::Accept);
    connect(cancel, &QPushButton::clicked, this, &ValueDialog::Cancel);
    connect(preview_, &PreviewImage::MouseDown, this,
            [this](int x, int y) { effects_.PreviewMouseDown(x, y); });
    connect(preview_, &PreviewImage::MouseMove, this, [this](int x, int y) {
        // While dragging the plain crop follows the mouse; the effect returns on release.
        if (effects_.PreviewMouseMove(x, y)) preview_->Show(effects_.PreviewCrop().Clone());
    });
    connect(preview_, &PreviewImage::MouseUp, this, [this] {
        effects_.PreviewMouseUp();
        // The drag showed the crop without the effect; releasing redraws it at the current value.
        ShowPreview();
    });
    // Hidden until ShowValueDialog.
    hide();
}

void ValueDialog::ShowValueDialog(int pendingId, const QString& caption, int minimum,
                                  int defaultValue, int maximum) {
    // The controller goes first so that Minimum, Maximum and ValueDialogShown answer for this
    // dialog before the preview below is drawn.
    effects_.ShowValueDialog(pendingId, caption, minimum, defaultValue, maximum);
    // "&&" in a caption stands for one ampersand, as in the menu.
    captionLabel_->setText(QString(caption).replace("&&", "&"));
    // The blockers keep setValue and setText from running SliderMoved and ValueEdited halfway
    // through setup, so the preview is drawn once, at the end.
    const QSignalBlocker blockSlider(slider_);
    const QSignalBlocker blockEdit(valueEdit_);
    slider_->setRange(minimum, maximum);
    slider_->setValue(defaultValue);
    // The validator keeps typed text within the new range; it is parented to the box.
    valueEdit_->setValidator(new QIntValidator(minimum, maximum, valueEdit_));
    valueEdit_->setText(QString::number(defaultValue));
    show();
    ShowPreview();
}

int ValueDialog::Value() const {
    // The number box holds a 16-bit signed value.
    return std::clamp(valueEdit_->text().toInt(), -32768, 32767);
}

void ValueDialog::SliderMoved(int position) {
    // No preview here: setText fires textChanged, and ValueEdited does the rest.
    valueEdit_->setText(QString::number(position));
}

void ValueDialog::ValueEdited() {
    // Blocked so that SliderMoved does not write the slider's value back over the text being
    // typed.
    const QSignalBlocker blockSlider(slider_);
    slider_->setValue(Value());
    ShowPreview();
}

void ValueDialog::Step(int delta) {
    // Clamped to the controller's range: at a maximum of 100 the up arrow leaves 100.
    const int value = std::clamp(Value() + delta, effects_.Minimum(), effects_.Maximum());
    valueEdit_->setText(QString::number(value));
}

void ValueDialog::ShowPreview() {
    // Only while the controller reports a shown dialog, so input outside one draws nothing.
    if (effects_.ValueDialogShown()) preview_->Show(effects_.Preview(Value()));
}

void ValueDialog::Accept() {
    // The value is read before hiding; the empty bitmap makes the next paint only fill the
    // background.
    effects_.AcceptValue(Value());
    preview_->Show(TBitmap32());
    hide();
}

void ValueDialog::Cancel() {
    // The controller drops its dialog state without taking a value.
    effects_.HideValueDialog();
    preview_->Show(TBitmap32());
    hide();
}
