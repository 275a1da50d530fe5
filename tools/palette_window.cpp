#include "tools/palette_window.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/bitmap_image.h"
#include "core/resampler.h"
#include "ops/palette/built_in_palettes.h"
#include "ops/palette/palette_reduction.h"

PaletteWindow::PaletteWindow(QWidget* parent)
    : ToolWindow("PaletteWindow", "Convert image to Palette-based", parent),
      paletteList_(new QListWidget(this)),
      ditherBox_(new QCheckBox("Floyd-Steinberg dithering", this)),
      previewImage_(new QLabel(this)),
      applyButton_(new QPushButton("APPLY", this)),
      cancelButton_(new QPushButton("CANCEL", this)) {
    // The title panel says more than the window's own title.
    setWindowTitle("Convert to Palette-based");
    paletteList_->setObjectName("PaletteList");
    for (const BuiltInPalette& palette : BuiltInPalettes()) paletteList_->addItem(palette.name);
    paletteList_->setCurrentRow(-1);
    paletteList_->setMinimumWidth(200);
    ditherBox_->setObjectName("DitherBox");
    previewImage_->setObjectName("PalettePreview");
    previewImage_->setFixedSize(kPreviewSide, kPreviewSide);
    applyButton_->setObjectName("ApplyButton");
    cancelButton_->setObjectName("CancelButton");

    auto* previewColumn = new QVBoxLayout();
    previewColumn->addWidget(previewImage_);
    previewColumn->addWidget(ditherBox_);
    previewColumn->addStretch(1);
    auto* choice = new QHBoxLayout();
    choice->addWidget(paletteList_, 1);
    choice->addLayout(previewColumn);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(applyButton_);
    buttons->addWidget(cancelButton_);
    Body()->addLayout(choice);
    Body()->addLayout(buttons);

    // A click on the palette already chosen maps the preview too: after reopening, the list
    // keeps its choice while the preview starts unmapped.
    connect(paletteList_, &QListWidget::currentRowChanged, this, &PaletteWindow::ShowPreview);
    connect(paletteList_, &QListWidget::itemClicked, this, &PaletteWindow::ShowPreview);
    connect(ditherBox_, &QCheckBox::toggled, this, &PaletteWindow::ShowPreview);
    connect(applyButton_, &QPushButton::clicked, this, &PaletteWindow::ApplyClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // CANCEL and the close button alike: the picture stays as it is.
    connect(this, &QDialog::finished, this, &PaletteWindow::Release);
}

void PaletteWindow::Open(const TBitmap32& picture, Apply apply) {
    apply_ = std::move(apply);
    // A box filter averages what shrinking drops, so the preview maps the colours the picture
    // shows rather than every n-th pixel.
    stretched_ = ResampleBitmap(picture, kPreviewSide, kPreviewSide, ResamplerKernel::Box);
    shown_ = stretched_.Clone();
    shownPalette_ = -1;
    previewImage_->setPixmap(QPixmap::fromImage(WrapBitmap(shown_)));
    open();
}

void PaletteWindow::ShowPreview() {
    const int chosen = ChosenPalette();
    const bool dither = ditherBox_->isChecked();
    if (chosen < 0 || stretched_.Empty()) return;
    // A click that changes the row also changes the current row: map once.
    if (chosen == shownPalette_ && dither == shownDither_) return;
    shown_ = stretched_.Clone();
    ReduceToNamedPalette(shown_, dither, BuiltInPalettes()[chosen].name);
    shownPalette_ = chosen;
    shownDither_ = dither;
    previewImage_->setPixmap(QPixmap::fromImage(WrapBitmap(shown_)));
}

void PaletteWindow::ApplyClicked() {
    const int chosen = ChosenPalette();
    if (chosen < 0) return;
    const Apply apply = std::move(apply_);
    const bool dither = ditherBox_->isChecked();
    accept();
    if (apply) apply(BuiltInPalettes()[chosen].name, dither);
}

void PaletteWindow::Release() {
    apply_ = nullptr;
    stretched_ = TBitmap32();
    shown_ = TBitmap32();
    previewImage_->clear();
}
