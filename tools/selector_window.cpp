/*
 * Asks for a width and a height, each from 1 to kMaxSide. The values persist between openings
 * because Open does not reset them. OK passes them to the callback from Open, which is cleared on
 * any close.
 */
#include "tools/selector_window.h"

#include <QFormLayout>
#include <QHBoxLayout>

SelectorWindow::SelectorWindow(QWidget* parent)
    : ToolWindow("SelectorWindow", "Resize Selector", parent),
      widthBox_(new QSpinBox(this)),
      heightBox_(new QSpinBox(this)),
      okButton_(new QPushButton("OK", this)),
      cancelButton_(new QPushButton("Cancel", this)) {
    widthBox_->setObjectName("WidthBox");
    heightBox_->setObjectName("HeightBox");
    for (QSpinBox* box : {widthBox_, heightBox_}) {
        // The range keeps each side at least 1, so the callback never receives zero or a negative
        // side.
        box->setRange(1, kMaxSide);
        box->setValue(1);
    }
    okButton_->setObjectName("OkButton");
    cancelButton_->setObjectName("CancelButton");
    auto* fields = new QFormLayout();
    fields->addRow("Width:", widthBox_);
    fields->addRow("Height:", heightBox_);
    Body()->addLayout(fields);
    AddButtonRow({okButton_, cancelButton_});

    connect(okButton_, &QPushButton::clicked, this, &SelectorWindow::OkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] { apply_ = nullptr; });
}

void SelectorWindow::Open(Apply apply) {
    apply_ = std::move(apply);
    open();
}

void SelectorWindow::OkClicked() {
    // The callback is moved out before accept, whose finished signal clears apply_.
    const Apply apply = std::move(apply_);
    const int width = widthBox_->value();
    const int height = heightBox_->value();
    accept();
    if (apply) apply(width, height);
}
