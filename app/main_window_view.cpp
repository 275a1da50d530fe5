// The main window's view control: the zoom ladder and fit mode, full screen, the zoom and
// stepping buttons, the view's pop-up menu, the zoom keys and the mouse wheel.
#include <QApplication>
#include <QBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <cmath>

#include "app/folder_browser.h"
#include "app/icons.h"
#include "app/image_view.h"
#include "app/logic/zoom_ladder.h"
#include "app/main_window.h"
#include "app/title_panel.h"
#include "tools/tool_windows.h"

// Moves one step up the zoom ladder. At the last entry of kZoomScales the step is clamped, so
// DoZoom gets the same step again rather than an index past the end.
void MainWindow::ZoomIn() {
    DoZoom(std::min(zoomStep_ + 1, int(kZoomScales.size()) - 1));
}

// Moves one step down, clamped at step 0, the smallest scale.
void MainWindow::ZoomOut() {
    DoZoom(std::max(zoomStep_ - 1, 0));
}

// Jumps straight to kZoom100Step from whatever step the ladder was on.
void MainWindow::Zoom100() {
    DoZoom(kZoom100Step);
}

// The view, the pipeline and the status text all get the same scale here. Shrinking always
// resamples smoothly, so a scale of 0.5 uses Hermite whatever the tick. Enlarging, say to 2.0,
// uses Box (hard pixels) unless "Antialiasing on Zoom" is ticked.
void MainWindow::ApplyViewScale(double scale) {
    const bool smooth = scale < 1.0 || antialiasingItem_->isChecked();
    view_->SetKernel(smooth ? ResamplerKernel::Hermite : ResamplerKernel::Box);
    view_->SetScale(scale);
    pipeline_.SetViewScale(scale);
    pipeline_.UpdateZoomStatus();
    RefreshStatus();
}

void MainWindow::ToggleAntialiasingOnZoom() {
    // AddTickItem has already taken back the menu's own toggle, so isChecked here is the state
    // before the click. Both items, in the main menu and in the view menu, are then set to the new
    // state so they cannot disagree.
    const bool on = !antialiasingItem_->isChecked();
    antialiasingItem_->setChecked(on);
    viewMenuAntialiasingItem_->setChecked(on);
    // The scale stays as it is (a fitted one too); only the resampling changes.
    ApplyViewScale(view_->Scale());
}

void MainWindow::ToggleStatusBar() {
    // Flips the panel's visibility, then reads the tick back from the panel itself so item and
    // panel match.
    statusPanel_->setVisible(statusPanel_->isHidden());
    statusBarItem_->setChecked(!statusPanel_->isHidden());
    ArrangePanels();
}

void MainWindow::ToggleToolbar() {
    toolbar_->setVisible(toolbar_->isHidden());
    toolbarItem_->setChecked(!toolbar_->isHidden());
    // The toolbar takes the grid's place; "Browse images" keeps its tick.
    if (!toolbar_->isHidden()) browser_->hide();
    ArrangePanels();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    // Every resize re-splits the view and grid evenly while the grid is shown.
    QWidget::resizeEvent(event);
    ArrangePanels();
}

void MainWindow::ArrangePanels() {
    // One grip, at the window's bottom-right corner: the grid's when it is shown.
    statusPanel_->findChild<QWidget*>("StatusGrip")->setVisible(!browser_->GridShown());
    // While the grid is shown the splitter is halved and the odd pixel goes to the grid: 801
    // pixels give 400 and 401.
    if (browser_->GridShown()) {
        const int total = split_->width() - split_->handleWidth();
        split_->setSizes({total / 2, total - total / 2});
    }
    ShowStatusCaption();
}

// Lets the pointer drag the split from inside the view, near its right edge, and returns true when
// it took the event. splitDragOffset_ is -1 while no drag is under way; otherwise it holds the
// distance from the press point to the edge.
bool MainWindow::SplitDrag(QMouseEvent* event) {
    // Within this many pixels of the view's right edge the pointer takes the split.
    constexpr int kSplitReach = 30;
    const int edge = view_->width();
    const int x = view_->viewport()->mapTo(view_, event->position().toPoint()).x();
    const bool near = browser_->GridShown() && x >= edge - kSplitReach && x <= edge;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (!near || event->button() != Qt::LeftButton) return false;
            // Keeping the press offset stops the split jumping to the pointer. Pressed at x 590
            // with the edge at 600, the offset is 10; moving to x 500 then gives a left width of
            // 510.
            splitDragOffset_ = edge - x;
            return true;
        case QEvent::MouseButtonRelease:
            // A release only counts when a drag was started here; otherwise the event is not
            // taken.
            if (splitDragOffset_ < 0) return false;
            splitDragOffset_ = -1;
            return true;
        default:
            break;
    }
    if (splitDragOffset_ >= 0) {
        const int total = split_->width() - split_->handleWidth();
        // The left pane keeps at least one pixel, and the grid keeps at least its minimum width.
        const int left = std::clamp(x + splitDragOffset_, 1, total - browser_->minimumWidth());
        split_->setSizes({left, total - left});
        return true;
    }
    // With no drag under way, hovering near the edge shows the split cursor and takes the event.
    if (near) {
        view_->viewport()->setCursor(Qt::SplitHCursor);
        return true;
    }
    return false;
}

void MainWindow::EscapePressed() {
    // Esc leaves full screen (this does nothing when not in it). It also drops a visible selection
    // and tells the view that the selection changed.
    LeaveFullscreen();
    if (view_->Selection().Visible()) {
        view_->Selection().Hide();
        view_->SelectionChanged();
    }
}

void MainWindow::ToggleFitToScreen() {
    // The fit is applied only when switching on; switching off leaves the fitted scale as it is.
    if (!fitToScreen_) ZoomFit();
    fitToScreen_ = !fitToScreen_;
    fitToScreenItem_->setChecked(fitToScreen_);
}

void MainWindow::GoFullscreen() {
    // The guard keeps a second call from overwriting the remembered panel visibility with the
    // hidden state.
    if (fullscreen_) return;
    statusWasVisible_ = !statusPanel_->isHidden();
    toolbarWasVisible_ = !toolbar_->isHidden();
    statusPanel_->hide();
    toolbar_->hide();
    titlePanel_->hide();
    showMaximized();
    fullscreen_ = true;
    fullScreenItem_->setChecked(true);
}

void MainWindow::LeaveFullscreen() {
    if (!fullscreen_) return;
    // The status panel and toolbar come back as they were before full screen, while the title
    // panel always returns.
    statusPanel_->setVisible(statusWasVisible_);
    toolbar_->setVisible(toolbarWasVisible_);
    titlePanel_->show();
    showNormal();
    fullscreen_ = false;
    fullScreenItem_->setChecked(false);
}

bool MainWindow::ViewWheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A wheel turned only sideways has no vertical delta and is not taken.
    if (delta == 0) return false;
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl scrolls by ten screen pixels a picture pixel.
        const int step = int(std::floor(view_->Scale() * (delta < 0 ? 10.0 : -10.0)));
        view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value() + step);
    } else if (delta < 0) {
        // Without Ctrl the wheel zooms: turning down zooms out and turning up zooms in.
        ZoomOut();
    } else {
        ZoomIn();
    }
    return true;
}

void MainWindow::BuildViewControls() {
    // A single toggle is shared by the toolbar button, the menu item, the view's double-click and
    // F11.
    const auto toggleFullscreen = [this] { fullscreen_ ? LeaveFullscreen() : GoFullscreen(); };
    // Toolbar buttons, acting on mouse-down.
    const struct {
        const char* name;
        const char* hint;
        ButtonPicture picture;
        std::function<void()> action;
    } buttons[] = {
        {"PreviousButton", "Previous", ButtonPicture::Previous, [this] { browser_->PrevImage(); }},
        {"NextButton", "Next", ButtonPicture::Next, [this] { browser_->NextImage(); }},
        {"ZoomOutButton", "Zoom Out", ButtonPicture::ZoomOut, [this] { ZoomOut(); }},
        {"Zoom100Button", "Zoom 100%", ButtonPicture::Zoom100, [this] { Zoom100(); }},
        {"ZoomInButton", "Zoom In", ButtonPicture::ZoomIn, [this] { ZoomIn(); }},
        {"FullscreenButton", "Toggle Fullscreen", ButtonPicture::Fullscreen, toggleFullscreen},
    };
    for (const auto& button : buttons)
        connect(AddToolbarButton(button.name, button.hint, button.picture), &QToolButton::pressed,
                this, button.action);

    // Items of the main menu that carry a tick.
    fitToScreenItem_ = AddTickItem(mainMenu_, "FitToScreenItem", "Fit to Screen", false,
                                   &MainWindow::ToggleFitToScreen);
    mainMenu_->addAction("Keyboard shortcuts", this, [this] {
        // The shortcuts window is looked up on each click; if none is found the item does nothing.
        if (auto* shortcuts = findChild<ShortcutsWindow*>()) shortcuts->exec();
    });
    fullScreenItem_ = mainMenu_->addAction("FullScreen");
    fullScreenItem_->setObjectName("FullScreenItem");
    // This item is not made with AddTickItem. GoFullscreen and LeaveFullscreen set its tick
    // themselves, so Qt's own toggle on the click is overwritten.
    fullScreenItem_->setCheckable(true);
    connect(fullScreenItem_, &QAction::triggered, this, toggleFullscreen);

    // The view's pop-up menu.
    auto* viewMenu = viewMenu_ = new QMenu(view_);
    viewMenu->setObjectName("ViewMenu");
    viewMenu->addAction("< Prev", this, [this] { browser_->PrevImage(); });
    viewMenu->addAction("Next >", this, [this] { browser_->NextImage(); });
    viewMenu->addSeparator();
    viewMenu->addAction("Zoom In", this, [this] { ZoomIn(); });
    viewMenu->addAction("Zoom 100%", this, [this] { Zoom100(); });
    viewMenu->addAction("Zoom Out", this, [this] { ZoomOut(); });
    viewMenu->addSeparator();
    // The same action objects sit in both menus, so their ticks always agree.
    viewMenu->addAction(fitToScreenItem_);
    viewMenu->addAction(fullScreenItem_);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this, viewMenu](const QPoint& point) { viewMenu->popup(view_->mapToGlobal(point)); });
    connect(view_, &ImageView::DoubleClicked, this, toggleFullscreen);

    // Keys; F and the zoom keys act whatever modifiers are held.
    const auto bind = [this](const QStringList& keys, const std::function<void()>& action) {
        // Each key gets its own QShortcut owned by the window, so every listed combination
        // triggers the same action.
        for (const QString& key : keys) new QShortcut(QKeySequence(key), this, action);
    };
    bind({"F11"}, toggleFullscreen);
    bind({"Esc"}, [this] { EscapePressed(); });
    // "+" is typed with Shift on most layouts, and comes from the keypad too ("Num").
    bind({"=", "+", "Shift+=", "Shift++", "Ctrl+=", "Ctrl++", "Ctrl+Shift++", "Num++"},
         [this] { ZoomIn(); });
    bind({"-", "Shift+-", "Ctrl+-", "Num+-"}, [this] { ZoomOut(); });
    bind({"F", "Shift+F", "Ctrl+F", "Ctrl+Shift+F"}, [this] { ToggleFitToScreen(); });
    // Makes the window see the viewport's mouse and wheel events before the viewport does.
    view_->viewport()->installEventFilter(this);
}

// Adds a checkable menu item whose tick is left entirely to `click`, starting at `ticked`.
QAction* MainWindow::AddTickItem(QMenu* menu, const char* objectName, const QString& caption,
                                 bool ticked, void (MainWindow::*click)()) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(objectName);
    item->setCheckable(true);
    item->setChecked(ticked);
    // The click handler owns the tick: the menu's own toggle is taken back first.
    connect(item, &QAction::triggered, this, [this, item, click] {
        item->setChecked(!item->isChecked());
        (this->*click)();
    });
    return item;
}

// Menu items that carry a setting by their tick.
void MainWindow::BuildViewSettings() {
    // There are two items for the same setting; ToggleAntialiasingOnZoom keeps their ticks alike.
    antialiasingItem_ = AddTickItem(mainMenu_, "AntialiasingItem", "Antialiasing on Zoom", false,
                                    &MainWindow::ToggleAntialiasingOnZoom);
    viewMenuAntialiasingItem_ =
        AddTickItem(viewMenu_, "ViewMenuAntialiasingItem", "Antialiasing on Zoom", false,
                    &MainWindow::ToggleAntialiasingOnZoom);
    statusBarItem_ =
        AddTickItem(mainMenu_, "StatusBarItem", "Statusbar", true, &MainWindow::ToggleStatusBar);
    toolbarItem_ =
        AddTickItem(mainMenu_, "ToolbarItem", "Toolbar", true, &MainWindow::ToggleToolbar);
    // Ctrl+A takes the same path as a click, so both ticks follow it.
    new QShortcut(QKeySequence("Ctrl+A"), this, [this] { ToggleAntialiasingOnZoom(); });
}
