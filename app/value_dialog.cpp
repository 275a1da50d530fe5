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

TPreviewImage::TPreviewImage(QWidget* parent) : QWidget(parent) {
    setFixedSize(EffectController::kPreviewWidth, EffectController::kPreviewHeight);
    setCursor(Qt::OpenHandCursor);
}

void TPreviewImage::Show(TBitmap32 bitmap) {
    shown_ = std::move(bitmap);
    update();
}

void TPreviewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 20, 20));
    if (shown_.Empty()) return;
    painter.drawImage(QPoint((width() - shown_.Width()) / 2, (height() - shown_.Height()) / 2),
                      WrapBitmap(shown_));
}

void TPreviewImage::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void TPreviewImage::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TPreviewImage::mouseReleaseEvent(QMouseEvent*) {
    emit MouseUp();
}

TValueDialog::TValueDialog(EffectController& effects, QWidget* parent)
    : QWidget(parent), effects_(effects) {
    setObjectName("ValueDialog");
    setAttribute(Qt::WA_StyledBackground);
    label46_ = new QLabel(this);
    label46_->setObjectName("Label46");
    scrollBar1_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar1_->setObjectName("ScrollBar1");
    scrollBar1_->setMinimumWidth(240);
    edit4_ = new QLineEdit(this);
    edit4_->setObjectName("Edit4");
    edit4_->setFixedWidth(56);
    // Up/down arrows beside the number box.
    auto* upDown = new QWidget(this);
    upDown->setObjectName("UpDown4");
    auto* arrows = new QVBoxLayout(upDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (auto [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(upDown);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(18, 12);
        arrows->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { Step(delta); });
    }
    image322_ = new TPreviewImage(this);
    image322_->setObjectName("Image322");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Panel10");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Panel11");

    auto* controls = new QVBoxLayout();
    controls->addWidget(label46_);
    auto* valueRow = new QHBoxLayout();
    valueRow->addWidget(scrollBar1_, 1);
    valueRow->addWidget(edit4_);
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
    layout->addWidget(image322_);
    layout->addLayout(controls, 1);

    connect(scrollBar1_, &QScrollBar::valueChanged, this, &TValueDialog::ScrollBar1Change);
    connect(edit4_, &QLineEdit::textChanged, this, &TValueDialog::Edit4Change);
    connect(ok, &QPushButton::clicked, this, &TValueDialog::Panel10Click);
    connect(cancel, &QPushButton::clicked, this, &TValueDialog::Panel11Click);
    connect(image322_, &TPreviewImage::MouseDown, this,
            [this](int x, int y) { effects_.PreviewMouseDown(x, y); });
    connect(image322_, &TPreviewImage::MouseMove, this, [this](int x, int y) {
        // While dragging the plain crop follows the mouse; the effect returns on release.
        if (effects_.PreviewMouseMove(x, y)) image322_->Show(effects_.PreviewCrop().Clone());
    });
    connect(image322_, &TPreviewImage::MouseUp, this, [this] {
        effects_.PreviewMouseUp();
        ShowPreview();
    });
    hide();
}

void TValueDialog::ShowValueDialog(int pendingId, const QString& caption, int minimum,
                                   int defaultValue, int maximum) {
    effects_.ShowValueDialog(pendingId, caption, minimum, defaultValue, maximum);
    // "&&" in a caption stands for one ampersand, as in the menu.
    label46_->setText(QString(caption).replace("&&", "&"));
    const QSignalBlocker blockSlider(scrollBar1_);
    const QSignalBlocker blockEdit(edit4_);
    scrollBar1_->setRange(minimum, maximum);
    scrollBar1_->setValue(defaultValue);
    edit4_->setValidator(new QIntValidator(minimum, maximum, edit4_));
    edit4_->setText(QString::number(defaultValue));
    show();
    ShowPreview();
}

int TValueDialog::Value() const {
    // The number box holds a 16-bit signed value.
    return std::clamp(edit4_->text().toInt(), -32768, 32767);
}

void TValueDialog::ScrollBar1Change(int position) {
    edit4_->setText(QString::number(position));
}

void TValueDialog::Edit4Change() {
    const QSignalBlocker blockSlider(scrollBar1_);
    scrollBar1_->setValue(Value());
    ShowPreview();
}

void TValueDialog::Step(int delta) {
    const int value = std::clamp(Value() + delta, effects_.Minimum(), effects_.Maximum());
    edit4_->setText(QString::number(value));
}

void TValueDialog::ShowPreview() {
    if (effects_.ValueDialogShown()) image322_->Show(effects_.Preview(Value()));
}

void TValueDialog::Panel10Click() {
    effects_.AcceptValue(Value());
    image322_->Show(TBitmap32());
    hide();
}

void TValueDialog::Panel11Click() {
    effects_.HideValueDialog();
    image322_->Show(TBitmap32());
    hide();
}
