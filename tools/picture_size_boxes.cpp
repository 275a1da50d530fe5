/*
 * Width and height spin boxes with a px or % unit list, plus two free helpers for the resize
 * windows. SetPicture stores the picture's size and refills the boxes in the current unit.
 * Switching the unit refills them too, so values typed before the switch are lost. NewSize turns
 * the boxes back into pixels, and RefuseNewSize checks that size before a resize runs.
 */
#include "tools/picture_size_boxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "ops/resize/resize_image.h"

PictureSizeBoxes::PictureSizeBoxes(QWidget* parent)
    : QWidget(parent),
      widthBox_(new QSpinBox(this)),
      heightBox_(new QSpinBox(this)),
      unitList_(new QComboBox(this)) {
    // The boxes' top value must equal the largest side a resize accepts; the build fails if the
    // two ever differ.
    static_assert(kMaxBoxValue == kMaxResizeSide);
    widthBox_->setObjectName("WidthBox");
    heightBox_->setObjectName("HeightBox");
    unitList_->setObjectName("UnitList");
    for (QSpinBox* box : {widthBox_, heightBox_}) box->setRange(0, kMaxBoxValue);
    unitList_->addItems({"px", "%"});
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel("Width:", this), 0, 0);
    grid->addWidget(widthBox_, 0, 1);
    grid->addWidget(new QLabel("Height:", this), 1, 0);
    grid->addWidget(heightBox_, 1, 1);
    grid->addWidget(new QLabel("Unit:", this), 2, 0);
    grid->addWidget(unitList_, 2, 1);
    connect(unitList_, &QComboBox::currentIndexChanged, this, &PictureSizeBoxes::ShowUnit);
}

void PictureSizeBoxes::SetPicture(int width, int height) {
    pictureWidth_ = width;
    pictureHeight_ = height;
    ShowUnit();
}

void PictureSizeBoxes::ShowUnit() {
    // Both boxes change together: a window that ties them must not react to the first alone.
    const QSignalBlocker blockWidth(widthBox_);
    const QSignalBlocker blockHeight(heightBox_);
    // In per cent both boxes read 100, meaning the picture's own size.
    widthBox_->setValue(Percent() ? 100 : pictureWidth_);
    heightBox_->setValue(Percent() ? 100 : pictureHeight_);
}

QSize PictureSizeBoxes::NewSize() const {
    if (!Percent()) return {widthBox_->value(), heightBox_->value()};
    // For example, 50 per cent of a 333-pixel width is 166.5, which rounds to 166; a small
    // percentage of a small picture can come to 0.
    return {RoundHalfEven(widthBox_->value() * double(pictureWidth_) / 100.0),
            RoundHalfEven(heightBox_->value() * double(pictureHeight_) / 100.0)};
}

int RoundHalfEven(double value) {
    // The negated tests send NaN to int's minimum, and values beyond the int range are clamped
    // instead of reaching the cast.
    if (!(value > -2147483648.0)) return std::numeric_limits<int>::min();
    if (!(value < 2147483647.0)) return std::numeric_limits<int>::max();
    // In the default rounding mode nearbyint sends halves to even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

bool RefuseNewSize(QWidget* parent, QSize size) {
    // Both sides must fit; false tells the caller it may go ahead.
    if (ResizeSideFits(size.width()) && ResizeSideFits(size.height())) return false;
    // Not modal to the whole program: the window stays open for another try.
    auto* box =
        new QMessageBox(QMessageBox::Warning, "Kez's Viewer",
                        "The new size must be between 1 and 16000 pixels", QMessageBox::Ok, parent);
    box->setObjectName("NewSizeMessage");
    // The box deletes itself when closed, since open() returns at once and nothing else holds it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return true;
}
