/*
 * Collects a colour to find, a replacement colour and a threshold from 0 to 255, then passes them
 * to the callback given to Open. The callback is stored until the window finishes. Any close
 * clears it, so a callback runs at most once and never after Cancel.
 */
#include "tools/replace_pixel_window.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "ops/common/color_text.h"

ReplacePixelWindow::ReplacePixelWindow(QWidget* parent)
    : ToolWindow("ReplacePixelWindow", "Replace Pixel", parent),
      findEdit_(new QLineEdit("#000000", this)),
      replaceEdit_(new QLineEdit("255, 255, 255", this)),
      thresholdBox_(new QSpinBox(this)),
      okButton_(new QPushButton("OK", this)),
      cancelButton_(new QPushButton("Cancel", this)) {
    findEdit_->setObjectName("FindEdit");
    replaceEdit_->setObjectName("ReplaceEdit");
    thresholdBox_->setObjectName("ThresholdBox");
    thresholdBox_->setRange(0, 255);
    okButton_->setObjectName("OkButton");
    cancelButton_->setObjectName("CancelButton");
    auto* fields = new QFormLayout();
    fields->addRow("Find:", findEdit_);
    fields->addRow("Replace:", replaceEdit_);
    fields->addRow("Threshold:", thresholdBox_);
    Body()->addLayout(fields);
    AddButtonRow({okButton_, cancelButton_});

    connect(okButton_, &QPushButton::clicked, this, &ReplacePixelWindow::OkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Clearing the callback on any close means a later OK cannot run a callback from an earlier
    // opening.
    connect(this, &QDialog::finished, this, [this] { apply_ = nullptr; });
}

void ReplacePixelWindow::Open(Apply apply) {
    apply_ = std::move(apply);
    open();
}

void ReplacePixelWindow::OkClicked() {
    // Both colours are parsed before the window closes. How bad text is handled is up to
    // ParseColorText.
    const TPixel find = ParseColorText(findEdit_->text().toStdString());
    const TPixel replace = ParseColorText(replaceEdit_->text().toStdString());
    const int threshold = thresholdBox_->value();
    // The callback is moved out before accept, because accept emits finished and the lambda above
    // would clear it.
    const Apply apply = std::move(apply_);
    accept();
    if (apply) apply(find, replace, threshold);
}
