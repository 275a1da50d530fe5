// The main window's resize tools: "Resize Image" and "Resize Canvas" of the Effects menu,
// "Replace Pixel" of the main menu, and the selection frame's size (Ctrl and a click on it).
#include <QMenu>

#include "app/image_view.h"
#include "app/logic/replace_pixel_command.h"
#include "app/main_window.h"
#include "tools/replace_pixel_window.h"
#include "tools/resize_canvas_window.h"
#include "tools/resize_window.h"
#include "tools/selector_window.h"

namespace {

// Effect numbers handed to effects_: kResizeImageEffect goes through RunDisplayEffect,
// kResizeCanvasEffect through RunEffect.
constexpr int kResizeImageEffect = -1;
constexpr int kResizeCanvasEffect = 79;

}  // namespace

// "Replace Pixel" starts disabled and is re-enabled each time the main menu opens, but only while
// a picture is loaded. Ctrl and a click on the selection frame reach ShowSelectorWindow through
// the view's SelectorClicked signal.
void MainWindow::BuildResizeTools() {
    replacePixelItem_ = mainMenu_->addAction("Replace Pixel");
    replacePixelItem_->setObjectName("ReplacePixelItem");
    replacePixelItem_->setEnabled(false);
    connect(replacePixelItem_, &QAction::triggered, this, &MainWindow::ShowReplacePixelWindow);
    connect(mainMenu_, &QMenu::aboutToShow, this,
            [this] { replacePixelItem_->setEnabled(pipeline_.HasPicture()); });
    connect(view_, &ImageView::SelectorClicked, this, &MainWindow::ShowSelectorWindow);
}

// Returns true only when it handled the item, so the caller can offer the item to other handlers.
// The resize test comes before the canvas test.
bool MainWindow::ResizeMenuClick(const EffectMenuItem& item) {
    if (OpensResizeWindow(item)) {
        ShowResizeWindow();
        return true;
    }
    if (OpensResizeCanvasWindow(item)) {
        ShowResizeCanvasWindow();
        return true;
    }
    return false;
}

void MainWindow::ShowResizeWindow() {
    auto* window = findChild<ResizeWindow*>();
    if (!window || !pipeline_.HasPicture()) return;
    // The boxes start from the picture as it is after the last effect.
    effects_.WaitForEffect();
    const TBitmap32& picture = pipeline_.Bitmap();
    // The window starts from the current width and height. Its callback passes width, method,
    // height, and RunDisplayEffect receives them in the order width, method, height.
    window->Open(picture.Width(), picture.Height(),
                 [this](int width, int height, const QString& method) {
                     effects_.RunDisplayEffect(kResizeImageEffect, width, method, height);
                 });
}

void MainWindow::ShowResizeCanvasWindow() {
    auto* window = findChild<ResizeCanvasWindow*>();
    if (!window || !pipeline_.HasPicture()) return;
    effects_.WaitForEffect();
    const TBitmap32& picture = pipeline_.Bitmap();
    // The anchor chosen in the window goes between width and height in the RunEffect call.
    window->Open(picture.Width(), picture.Height(),
                 [this](int width, int height, const QString& anchor) {
                     effects_.RunEffect(kResizeCanvasEffect, width, anchor, height);
                 });
}

void MainWindow::ShowReplacePixelWindow() {
    auto* window = findChild<ReplacePixelWindow*>();
    if (!window || !pipeline_.HasPicture()) return;
    // WaitForEffect is called inside the callback, so it happens when the user applies, not when
    // the window opens.
    window->Open([this](TPixel find, TPixel replace, int threshold) {
        effects_.WaitForEffect();
        RunReplacePixel(effects_, pipeline_, find, replace, threshold);
    });
}

// Opens only while the selection frame is shown.
void MainWindow::ShowSelectorWindow() {
    auto* window = findChild<SelectorWindow*>();
    if (!window || !view_->Selection().Visible()) return;
    window->Open([this](int width, int height) {
        // The frame is checked again because it can be hidden, for example by a crop, while the
        // size window is open.
        if (!view_->Selection().Visible()) return;
        view_->Selection().SetSize(width, height);
        view_->SelectionChanged();
    });
}
