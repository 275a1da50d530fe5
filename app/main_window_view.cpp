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

void TForm1::ZoomIn() {
    DoZoom(std::min(zoomStep_ + 1, int(kZoomScales.size()) - 1));
}

void TForm1::ZoomOut() {
    DoZoom(std::max(zoomStep_ - 1, 0));
}

void TForm1::Zoom100() {
    DoZoom(kZoom100Step);
}

void TForm1::ApplyViewScale(double scale) {
    const bool smooth = scale < 1.0 || antialisingZoom1_->isChecked();
    view_->SetKernel(smooth ? ResamplerKernel::Hermite : ResamplerKernel::Box);
    view_->SetScale(scale);
    pipeline_.SetViewScale(scale);
    pipeline_.UpdateZoomStatus();
    RefreshStatus();
}

void TForm1::AntialisingZoom1Click() {
    const bool on = !antialisingZoom1_->isChecked();
    antialisingZoom1_->setChecked(on);
    antyaliasingonZoom1_->setChecked(on);
    // The scale stays as it is (a fitted one too); only the resampling changes.
    ApplyViewScale(view_->Scale());
}

void TForm1::Statusbar1Click() {
    statusPanel_->setVisible(statusPanel_->isHidden());
    statusbar1_->setChecked(!statusPanel_->isHidden());
    Resizer();
}

void TForm1::ShowFilters1Click() {
    filterPanel_->setVisible(filterPanel_->isHidden());
    showFilters1_->setChecked(!filterPanel_->isHidden());
    // The toolbar takes the grid's place; "Browse images" keeps its tick.
    if (!filterPanel_->isHidden()) browser_->hide();
    Resizer();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Resizer();
}

void TForm1::Resizer() {
    // One grip, at the window's bottom-right corner: the grid's when it is shown.
    statusPanel_->findChild<QWidget*>("Image8")->setVisible(!browser_->GridShown());
    if (browser_->GridShown()) {
        const int total = split_->width() - split_->handleWidth();
        split_->setSizes({total / 2, total - total / 2});
    }
    ShowStatusCaption();
}

bool TForm1::SplitDrag(QMouseEvent* event) {
    // Within this many pixels of the view's right edge the pointer takes the split.
    constexpr int kSplitReach = 30;
    const int edge = view_->width();
    const int x = view_->viewport()->mapTo(view_, event->position().toPoint()).x();
    const bool near = browser_->GridShown() && x >= edge - kSplitReach && x <= edge;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (!near || event->button() != Qt::LeftButton) return false;
            splitDragOffset_ = edge - x;
            return true;
        case QEvent::MouseButtonRelease:
            if (splitDragOffset_ < 0) return false;
            splitDragOffset_ = -1;
            return true;
        default:
            break;
    }
    if (splitDragOffset_ >= 0) {
        const int total = split_->width() - split_->handleWidth();
        const int left = std::clamp(x + splitDragOffset_, 1, total - browser_->minimumWidth());
        split_->setSizes({left, total - left});
        return true;
    }
    if (near) {
        view_->viewport()->setCursor(Qt::SplitHCursor);
        return true;
    }
    return false;
}

void TForm1::EscapePressed() {
    LeaveFullscreen();
    if (view_->Selection().Visible()) {
        view_->Selection().Hide();
        view_->SelectionChanged();
    }
}

void TForm1::FittoScreen1Click() {
    if (!fitToScreen_) ZoomFit();
    fitToScreen_ = !fitToScreen_;
    fittoScreen1_->setChecked(fitToScreen_);
}

void TForm1::GoFullscreen() {
    if (fullscreen_) return;
    statusWasVisible_ = !statusPanel_->isHidden();
    toolbarWasVisible_ = !filterPanel_->isHidden();
    statusPanel_->hide();
    filterPanel_->hide();
    panel1_->hide();
    showMaximized();
    fullscreen_ = true;
    fullScreen1_->setChecked(true);
}

void TForm1::LeaveFullscreen() {
    if (!fullscreen_) return;
    statusPanel_->setVisible(statusWasVisible_);
    filterPanel_->setVisible(toolbarWasVisible_);
    panel1_->show();
    showNormal();
    fullscreen_ = false;
    fullScreen1_->setChecked(false);
}

bool TForm1::ViewWheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) return false;
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl scrolls by ten screen pixels a picture pixel.
        const int step = int(std::floor(view_->Scale() * (delta < 0 ? 10.0 : -10.0)));
        view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value() + step);
    } else if (delta < 0) {
        ZoomOut();
    } else {
        ZoomIn();
    }
    return true;
}

void TForm1::BuildViewControls() {
    const auto toggleFullscreen = [this] { fullscreen_ ? LeaveFullscreen() : GoFullscreen(); };
    // Toolbar buttons, acting on mouse-down.
    const struct {
        const char* name;
        const char* hint;
        ButtonPicture picture;
        std::function<void()> action;
    } buttons[] = {
        {"Image16", "Previous", ButtonPicture::Previous, [this] { browser_->PrevImage(); }},
        {"Image18", "Next", ButtonPicture::Next, [this] { browser_->NextImage(); }},
        {"Image13", "Zoom Out", ButtonPicture::ZoomOut, [this] { ZoomOut(); }},
        {"Image26", "Zoom 100%", ButtonPicture::Zoom100, [this] { Zoom100(); }},
        {"Image19", "Zoom In", ButtonPicture::ZoomIn, [this] { ZoomIn(); }},
        {"Image21", "Toggle Fullscreen", ButtonPicture::Fullscreen, toggleFullscreen},
    };
    for (const auto& button : buttons)
        connect(AddToolbarButton(button.name, button.hint, button.picture), &QToolButton::pressed,
                this, button.action);

    // Items of the main menu that carry a tick.
    fittoScreen1_ =
        AddTickItem(mainMenu_, "FittoScreen1", "Fit to Screen", false, &TForm1::FittoScreen1Click);
    mainMenu_->addAction("Keyboard shortcuts", this, [this] {
        if (auto* shortcuts = findChild<TShortcutsPop*>()) shortcuts->exec();
    });
    fullScreen1_ = mainMenu_->addAction("FullScreen");
    fullScreen1_->setObjectName("FullScreen1");
    fullScreen1_->setCheckable(true);
    connect(fullScreen1_, &QAction::triggered, this, toggleFullscreen);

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
    viewMenu->addAction(fittoScreen1_);
    viewMenu->addAction(fullScreen1_);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this, viewMenu](const QPoint& point) { viewMenu->popup(view_->mapToGlobal(point)); });
    connect(view_, &TImgView32::DoubleClicked, this, toggleFullscreen);

    // Keys; F and the zoom keys act whatever modifiers are held.
    const auto bind = [this](const QStringList& keys, const std::function<void()>& action) {
        for (const QString& key : keys) new QShortcut(QKeySequence(key), this, action);
    };
    bind({"F11"}, toggleFullscreen);
    bind({"Esc"}, [this] { EscapePressed(); });
    bind({"=", "+", "Shift+=", "Ctrl+=", "Ctrl++"}, [this] { ZoomIn(); });
    bind({"-", "Shift+-", "Ctrl+-"}, [this] { ZoomOut(); });
    bind({"F", "Shift+F", "Ctrl+F", "Ctrl+Shift+F"}, [this] { FittoScreen1Click(); });
    view_->viewport()->installEventFilter(this);
}

QAction* TForm1::AddTickItem(QMenu* menu, const char* objectName, const QString& caption,
                             bool ticked, void (TForm1::*click)()) {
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
void TForm1::BuildViewSettings() {
    antialisingZoom1_ = AddTickItem(mainMenu_, "AntialisingZoom1", "Antialising on Zoom", false,
                                    &TForm1::AntialisingZoom1Click);
    antyaliasingonZoom1_ = AddTickItem(viewMenu_, "AntyaliasingonZoom1", "Antialising on Zoom",
                                       false, &TForm1::AntialisingZoom1Click);
    statusbar1_ = AddTickItem(mainMenu_, "Statusbar1", "Statusbar", true, &TForm1::Statusbar1Click);
    showFilters1_ =
        AddTickItem(mainMenu_, "ShowFilters1", "Toolbar", true, &TForm1::ShowFilters1Click);
    new QShortcut(QKeySequence("Ctrl+A"), this, [this] { AntialisingZoom1Click(); });
}
