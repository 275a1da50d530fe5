/*
 * Lets the user choose a new picture size through the shared size boxes and a resampling method,
 * which defaults to the last name in kResamplerNames. With Keep Aspect Ratio ticked, editing one
 * box sets the other from the picture's proportions. OK checks the size with RefuseNewSize, closes
 * the window, and passes the size and method name to the callback given to Open.
 */
#include "tools/resize_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "ops/resize/resize_image.h"

ResizeWindow::ResizeWindow(QWidget* parent)
    : ToolWindow("ResizeWindow", "Resize", parent),
      sizeBoxes_(new PictureSizeBoxes(this)),
      keepAspectBox_(new QCheckBox("Keep Aspect Ratio", this)),
      methodList_(new QComboBox(this)),
      okButton_(new QPushButton("OK", this)),
      cancelButton_(new QPushButton("Cancel", this)) {
    keepAspectBox_->setObjectName("KeepAspectBox");
    methodList_->setObjectName("MethodList");
    for (std::string_view name : kResamplerNames)
        methodList_->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    // Relies on the last resampler name being the default method.
    methodList_->setCurrentIndex(methodList_->count() - 1);  // Lanczos
    okButton_->setObjectName("OkButton");
    cancelButton_->setObjectName("CancelButton");

    auto* method = new QFormLayout();
    method->addRow("Method:", methodList_);
    Body()->addWidget(sizeBoxes_);
    Body()->addWidget(keepAspectBox_);
    Body()->addLayout(method);
    AddButtonRow({okButton_, cancelButton_});

    // These connections fire for any change of value, including those made by SetPicture.
    connect(sizeBoxes_->WidthBox(), &QSpinBox::valueChanged, this, &ResizeWindow::WidthChanged);
    connect(sizeBoxes_->HeightBox(), &QSpinBox::valueChanged, this, &ResizeWindow::HeightChanged);
    connect(okButton_, &QPushButton::clicked, this, &ResizeWindow::OkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] { apply_ = nullptr; });
}

void ResizeWindow::Open(int width, int height, Apply apply) {
    apply_ = std::move(apply);
    sizeBoxes_->SetPicture(width, height);
    open();
}

// The other box is set with its signals blocked: its own change must not come back to this one
// through rounding.
void ResizeWindow::WidthChanged(int width) {
    // With the box unticked, the two sides change independently.
    if (!keepAspectBox_->isChecked()) return;
    const QSignalBlocker block(sizeBoxes_->HeightBox());
    const double pictureWidth = sizeBoxes_->PictureWidth();
    const double pictureHeight = sizeBoxes_->PictureHeight();
    // Height equals pictureHeight / (pictureWidth / width). For a picture of 800 x 600, a width of
    // 400 gives 600 / 2 = 300. In per cent mode, or when the picture width is not positive, the
    // height simply copies the width.
    sizeBoxes_->HeightBox()->setValue(sizeBoxes_->Percent() || pictureWidth <= 0
                                          ? width
                                          : RoundHalfEven(pictureHeight / (pictureWidth / width)));
}

void ResizeWindow::HeightChanged(int height) {
    if (!keepAspectBox_->isChecked()) return;
    const QSignalBlocker block(sizeBoxes_->WidthBox());
    const double pictureWidth = sizeBoxes_->PictureWidth();
    const double pictureHeight = sizeBoxes_->PictureHeight();
    // Mirror of WidthChanged. For a picture of 800 x 600, a height of 150 gives 800 / 4 = 200.
    sizeBoxes_->WidthBox()->setValue(sizeBoxes_->Percent() || pictureHeight <= 0
                                         ? height
                                         : RoundHalfEven(pictureWidth / (pictureHeight / height)));
}

void ResizeWindow::OkClicked() {
    const QSize size = sizeBoxes_->NewSize();
    // When RefuseNewSize returns true, the window stays open and keeps its callback.
    if (RefuseNewSize(this, size)) return;
    const Apply apply = std::move(apply_);
    // The method is read before accept, as the callback is, so both come from the state the user
    // confirmed.
    const QString method = Method();
    accept();
    if (apply) apply(size.width(), size.height(), method);
}
