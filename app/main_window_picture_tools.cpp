// The main window's ways of looking closer at the picture: the pixel information panel, the
// selection frame with Crop Selection, and stepping through an animation's frames.
#include <QShortcut>

#include "app/icons.h"
#include "app/image_view.h"
#include "app/main_window.h"
#include "app/pixel_info_panel.h"

namespace {

// The frame "Show Selector" puts up is this many screen pixels square.
constexpr double kSelectorSide = 30.0;

}  // namespace

// Toggle() returns a bool that becomes the tick of the menu item, so the item follows the panel's
// state.
void MainWindow::TogglePixelInfo() {
    pixelInfoItem_->setChecked(pixelInfo_->Toggle());
}

// Passes the frame side, the current zoom, the viewport size and a converter from viewport to
// picture coordinates. SelectionChanged then tells the view about the new frame.
void MainWindow::ShowSelector() {
    if (!pipeline_.HasPicture()) return;
    view_->Selection().Show(
        kSelectorSide, view_->Scale(), QSizeF(view_->viewport()->size()),
        [this](QPointF position) { return view_->ViewportToPicture(position); });
    view_->SelectionChanged();
}

// The frame is hidden only when CropSelection succeeds. A refused crop leaves the frame where it
// was, so the user can adjust it and try again.
void MainWindow::CropSelectionToFrame() {
    if (!view_->Selection().Visible()) return;
    if (!effects_.CropSelection(view_->Selection().CropRect())) return;
    view_->Selection().Hide();
    view_->SelectionChanged();
}

// delta is +1 from NextFrame and -1 from PreviousFrame. The timer is stopped before the question;
// if the user declines, the frame stays and the animation stays stopped.
void MainWindow::StepAnimationFrame(int delta) {
    if (!pipeline_.IsAnimated()) return;
    // No frame may change while the save question is open.
    pipeline_.AnimationTimer().stop();
    if (!AskSaveChanges()) return;
    pipeline_.StepFrame(delta);
}

void MainWindow::NextFrame() {
    StepAnimationFrame(1);
}

void MainWindow::PreviousFrame() {
    StepAnimationFrame(-1);
}

// The buttons table maps object name, tooltip text and icon to a member function. The pixel panel
// must exist before the PointerMoved lambda and the F4 shortcut can use pixelInfo_.
void MainWindow::BuildPictureTools() {
    const struct {
        const char* name;
        const char* hint;
        ButtonPicture picture;
        void (MainWindow::*click)();
    } buttons[] = {
        {"PreviousFrameButton", "Previous Frame", ButtonPicture::PreviousFrame,
         &MainWindow::PreviousFrame},
        {"NextFrameButton", "Next Frame", ButtonPicture::NextFrame, &MainWindow::NextFrame},
        {"SelectorButton", "Show Selector", ButtonPicture::Selector, &MainWindow::ShowSelector},
    };
    for (const auto& button : buttons)
        connect(AddToolbarButton(button.name, button.hint, button.picture), &QToolButton::clicked,
                this, button.click);

    pixelInfo_ = new PixelInfoPanel(view_, this);
    pixelInfoItem_ = AddTickItem(mainMenu_, "PixelInfoItem", "Show Color Information", false,
                                 &MainWindow::TogglePixelInfo);
    // On every pointer move, the panel receives the position together with the pipeline's current
    // bitmap.
    connect(view_, &ImageView::PointerMoved, this,
            [this](QPoint position) { pixelInfo_->Follow(position, pipeline_.Bitmap()); });
    new QShortcut(QKeySequence(Qt::Key_F4), this, [this] { pixelInfo_->ToggleFrozen(); });

    QAction* crop = mainMenu_->addAction("Crop Selection");
    crop->setObjectName("CropSelectionItem");
    connect(crop, &QAction::triggered, this, &MainWindow::CropSelectionToFrame);
    // Shift+X does the same as the "Crop Selection" menu item.
    new QShortcut(QKeySequence("Shift+X"), this, [this] { CropSelectionToFrame(); });
}
