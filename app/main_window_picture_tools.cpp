// The main window's ways of looking closer at the picture: the pixel information panel, the
// selection frame with Crop Selection, and stepping through an animation's frames.
#include <QShortcut>

#include "app/color_info_panel.h"
#include "app/icons.h"
#include "app/image_view.h"
#include "app/main_window.h"

namespace {

// The frame "Show Selector" puts up is this many screen pixels square.
constexpr double kSelectorSide = 30.0;

}  // namespace

void TForm1::ShowColorInformation1Click() {
    showColorInformation1_->setChecked(colorInfo_->Toggle());
}

void TForm1::Image40Click() {
    if (!pipeline_.HasPicture()) return;
    view_->Selection().Show(
        kSelectorSide, view_->Scale(), QSizeF(view_->viewport()->size()),
        [this](QPointF position) { return view_->ViewportToPicture(position); });
    view_->SelectionChanged();
}

void TForm1::CutSelection1Click() {
    if (!view_->Selection().Visible()) return;
    if (!effects_.CropSelection(view_->Selection().CropRect())) return;
    view_->Selection().Hide();
    view_->SelectionChanged();
}

void TForm1::StepAnimationFrame(int delta) {
    if (!pipeline_.IsAnimated()) return;
    // No frame may change while the save question is open.
    pipeline_.GifTimer().stop();
    AskSaveChanges();
    pipeline_.StepFrame(delta);
}

void TForm1::Image9Click() {
    StepAnimationFrame(1);
}

void TForm1::Image10Click() {
    StepAnimationFrame(-1);
}

void TForm1::BuildPictureTools() {
    const struct {
        const char* name;
        const char* hint;
        ButtonPicture picture;
        void (TForm1::*click)();
    } buttons[] = {
        {"Image10", "Previous Frame", ButtonPicture::PreviousFrame, &TForm1::Image10Click},
        {"Image9", "Next Frame", ButtonPicture::NextFrame, &TForm1::Image9Click},
        {"Image40", "Show Selector", ButtonPicture::Selector, &TForm1::Image40Click},
    };
    for (const auto& button : buttons)
        connect(AddToolbarButton(button.name, button.hint, button.picture), &QToolButton::clicked,
                this, button.click);

    colorInfo_ = new TColorInfoPanel(view_, this);
    showColorInformation1_ =
        AddTickItem(mainMenu_, "ShowColorInformation1", "Show Color Information", false,
                    &TForm1::ShowColorInformation1Click);
    connect(view_, &TImgView32::PointerMoved, this,
            [this](QPoint position) { colorInfo_->Follow(position, pipeline_.Bitmap()); });
    new QShortcut(QKeySequence(Qt::Key_F4), this, [this] { colorInfo_->ToggleFrozen(); });

    QAction* crop = mainMenu_->addAction("Crop Selection");
    crop->setObjectName("CutSelection1");
    connect(crop, &QAction::triggered, this, &TForm1::CutSelection1Click);
    new QShortcut(QKeySequence("Shift+X"), this, [this] { CutSelection1Click(); });
}
