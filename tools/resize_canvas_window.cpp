/*
 * Combines the shared size boxes with a 3 x 3 grid of anchor squares. anchor_ is the one record of
 * the choice: SetAnchor stores it and repaints every square, and OK reads its name. Each Open
 * loads the picture size and resets the anchor to the centre. OK checks the size with
 * RefuseNewSize before closing and passing the result on.
 */
#include "tools/resize_canvas_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Names indexed by anchor minus one, in reading order from the top left.
constexpr const char* kAnchorNames[9] = {"TL", "T", "TR", "L", "C", "R", "BL", "B", "BR"};
constexpr int kSquareSide = 22;

}  // namespace

const QColor ResizeCanvasWindow::kChosenColour(166, 202, 240);

ResizeCanvasWindow::ResizeCanvasWindow(QWidget* parent)
    : ToolWindow("ResizeCanvasWindow", "Resize Canvas", parent),
      sizeBoxes_(new PictureSizeBoxes(this)),
      okButton_(new QPushButton("OK", this)),
      cancelButton_(new QPushButton("Cancel", this)) {
    okButton_->setObjectName("OkButton");
    cancelButton_->setObjectName("CancelButton");
    auto* grid = new QGridLayout();
    grid->setSpacing(2);
    // Anchor a goes to row (a-1)/3 and column (a-1)%3. For example, anchor 6 goes to row 1, column
    // 2, named "R".
    for (int anchor = 1; anchor <= 9; ++anchor) {
        auto* square = new QToolButton(this);
        square->setObjectName(QString("AnchorSquare%1").arg(anchor));
        square->setToolTip(kAnchorNames[anchor - 1]);
        square->setFixedSize(kSquareSide, kSquareSide);
        square->setAutoFillBackground(true);
        grid->addWidget(square, (anchor - 1) / 3, (anchor - 1) % 3);
        // pressed, not clicked, so the choice shows as soon as the mouse goes down.
        connect(square, &QToolButton::pressed, this, [this, anchor] { SetAnchor(anchor); });
        squares_[std::size_t(anchor - 1)] = square;
    }
    auto* anchorRow = new QHBoxLayout();
    anchorRow->addWidget(new QLabel("Anchor:", this));
    anchorRow->addLayout(grid);
    anchorRow->addStretch(1);
    Body()->addWidget(sizeBoxes_);
    Body()->addLayout(anchorRow);
    AddButtonRow({okButton_, cancelButton_});

    connect(okButton_, &QPushButton::clicked, this, &ResizeCanvasWindow::OkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] { apply_ = nullptr; });
    // Paints the squares for the first time, with the centre chosen.
    SetAnchor(5);
}

void ResizeCanvasWindow::Open(int width, int height, Apply apply) {
    apply_ = std::move(apply);
    sizeBoxes_->SetPicture(width, height);
    SetAnchor(5);
    open();
}

QString ResizeCanvasWindow::AnchorName() const {
    return kAnchorNames[anchor_ - 1];
}

void ResizeCanvasWindow::SetAnchor(int anchor) {
    // Values outside 1..9 are ignored, which keeps anchor_ a valid index for kAnchorNames and
    // squares_.
    if (anchor < 1 || anchor > 9) return;
    anchor_ = anchor;
    for (int square = 1; square <= 9; ++square) {
        const QColor colour = square == anchor_ ? kChosenColour : QColor(Qt::white);
        // All nine squares are restyled, so the previous choice turns white again.
        AnchorSquare(square)->setStyleSheet(
            QString("QToolButton { background: %1; border: 1px solid gray; }").arg(colour.name()));
    }
}

void ResizeCanvasWindow::OkClicked() {
    const QSize size = sizeBoxes_->NewSize();
    // When RefuseNewSize returns true, the window stays open and keeps its callback, so the user
    // can correct the size.
    if (RefuseNewSize(this, size)) return;
    // The callback is taken before accept, whose finished signal clears apply_.
    const Apply apply = std::move(apply_);
    const QString anchor = AnchorName();
    accept();
    if (apply) apply(size.width(), size.height(), anchor);
}
