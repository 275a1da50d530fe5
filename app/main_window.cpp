/*
 * Builds the frameless main window and connects the user's commands to the open pipeline and the
 * effect controller. The window holds a title panel, a toolbar, and a splitter: on the left the
 * image view, the value dialog and the status panel; on the right the folder browser. Buttons,
 * shortcuts, drops, the command line and the browser's hooks lead into OpenPipeline for opening
 * and saving, and into EffectController for effects and undo. The pipeline's PictureChanged and
 * StatusChanged signals come back to redraw the view and the status labels. AskSaveChanges runs
 * before any open made through OpenFromUser and before the window closes. The constructor's build
 * order matters, because later builders use widgets and menus made by earlier ones.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>
#include <exception>

#include "app/conversion_tools.h"
#include "app/effects_menu.h"
#include "app/folder_browser.h"
#include "app/icons.h"
#include "app/image_view.h"
#include "app/logic/converter_effect.h"
#include "app/logic/open_dialog_filter.h"
#include "app/logic/plugin_runner.h"
#include "app/logic/save_command.h"
#include "app/logic/short_file_name.h"
#include "app/logic/zoom_ladder.h"
#include "app/pixel_info_panel.h"
#include "app/themes.h"
#include "app/title_panel.h"
#include "app/value_dialog.h"

namespace {

// RefreshStatus paints the status caption in this colour instead of the theme's text colour while
// the pipeline reports an error.
const QColor kErrorColour(255, 0, 0);

// Yes, No or Cancel; Escape answers Cancel.
QMessageBox::StandardButton AskToSave(QWidget* parent) {
    // Yes is the default button, so Enter saves. AskSaveChanges maps each returned button to go on
    // or stop.
    return QMessageBox::question(parent, "Kez's Viewer", "Save changes before closing?",
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Yes);
}

}  // namespace

MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), arguments_(arguments) {
    setObjectName("MainWindow");
    setWindowTitle("Kez's Viewer");
    // Drops are needed by dragEnterEvent and dropEvent, which open the first dropped local file.
    setAcceptDrops(true);
    // A plain QWidget paints a style-sheet background only with this attribute; the toolbar and
    // status panel set it for the same reason.
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QVBoxLayout(this);
    // The 1-pixel margins and spacing let the window's styled background show as thin lines around
    // and between the panels.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    // These builders must run before the addWidget calls below, because titlePanel_ and toolbar_
    // are created inside them.
    BuildTitlePanel();
    BuildToolbar();
    view_ = new ImageView(this);
    view_->setObjectName("ImageView");
    QPalette viewPalette = view_->palette();
    viewPalette.setColor(QPalette::Base, QColor(20, 20, 20));
    view_->setPalette(viewPalette);
    // The view draws through this pointer to the pipeline's bitmap, so RefreshPicture only has to
    // tell it that the bitmap changed.
    view_->SetBitmap(&pipeline_.Bitmap());
    // statusPanel_ must exist before the view column adds it under the value dialog.
    BuildStatusPanel();
    layout->addWidget(titlePanel_);
    layout->addWidget(toolbar_);
    // The view with the value dialog and the status panel under it on the left, the folder
    // browser (grid and GridStatusPanel) on the right; the split between them can be dragged.
    auto* viewColumn = new QWidget(this);
    viewColumn->setObjectName("ViewColumn");
    auto* viewLayout = new QVBoxLayout(viewColumn);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(1);
    valueDialog_ = new ValueDialog(effects_, this);
    // Stretch 1 gives all spare height to the view; the value dialog and the status panel keep
    // their preferred heights.
    viewLayout->addWidget(view_, 1);
    viewLayout->addWidget(valueDialog_);
    viewLayout->addWidget(statusPanel_);
    browser_ = new FolderBrowser(this);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setObjectName("Split");
    split_->setHandleWidth(2);
    // Neither side can be dragged down to zero width.
    split_->setChildrenCollapsible(false);
    split_->addWidget(viewColumn);
    split_->addWidget(browser_);
    // Equal stretch factors share a change in window width evenly between the view column and the
    // browser.
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 1);
    layout->addWidget(split_, 1);

    // These two connections are the only path from the pipeline back to the screen; every open,
    // effect or undo shows up through them.
    connect(&pipeline_, &OpenPipeline::PictureChanged, this, &MainWindow::RefreshPicture);
    connect(&pipeline_, &OpenPipeline::StatusChanged, this, &MainWindow::RefreshStatus);
    // Each shortcut has the default window context, so it fires while any widget of this window
    // has focus.
    new QShortcut(QKeySequence("Ctrl+O"), this, [this] { OpenFromDialog(); });
    new QShortcut(QKeySequence("Ctrl+S"), this, [this] { SaveAs(); });
    new QShortcut(QKeySequence("Ctrl+Z"), this, [this] { Undo(); });
    new QShortcut(QKeySequence("E"), this, [this] { ShowEffectsMenu(); });
    // BuildEffects creates mainMenu_ and reads undoButton_ and saveAsButton_ made by BuildToolbar.
    // BuildBrowser and ConversionTools add to mainMenu_, so they must come after it.
    BuildEffects();
    BuildBrowser();
    BuildViewControls();
    BuildViewSettings();
    BuildPictureTools();
    BuildResizeTools();
    BuildSettingsMenus();
    BuildDownloads();
    BuildPluginMenus();
    LoadSettings();
    conversions_ = new ConversionTools(this, mainMenu_, pipeline_);
    BuildRegistrationMenu();
    BuildCaptureTools();
    BuildVideoMenu();

    // Only the first argument is used. The open waits for the first showEvent, so here the flag is
    // only recorded.
    openAtStart_ = arguments_.size() >= 1;
    resize(1000, 700);
    // Brings the labels and the Save As button in line with the empty pipeline before any
    // StatusChanged signal arrives.
    RefreshStatus();
}

// Appends to the panel's existing layout, so the panel must already have one. Themed registers the
// button so its picture follows theme changes.
QToolButton* MainWindow::AddButton(QWidget* panel, const QString& objectName, const QString& hint,
                                   ButtonPicture picture) {
    auto* button = new QToolButton(panel);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    panel->layout()->addWidget(button);
    return Themed(button, picture);
}

QToolButton* MainWindow::AddToolbarButton(const char* objectName, const char* hint,
                                          ButtonPicture picture) {
    QToolButton* tool = AddButton(toolbar_, objectName, hint, picture);
    // The cast relies on the toolbar's layout being the QHBoxLayout made in BuildToolbar.
    auto* toolbar = static_cast<QBoxLayout*>(toolbar_->layout());
    toolbar->removeWidget(tool);
    // Example: Open, Save As, Effects, Undo and the stretch make 5 items. AddButton appends a
    // sixth after the stretch; after removal, count is 5, and inserting at 4 puts the button just
    // before the stretch.
    toolbar->insertWidget(toolbar->count() - 1, tool);  // before the stretch at the end
    return tool;
}

void MainWindow::BuildTitlePanel() {
    titlePanel_ = new TitlePanel("Kez's Viewer", this);
    titlePanel_->setObjectName("TitlePanel");
    auto* minimiseButton =
        AddButton(titlePanel_, "MinimiseButton", "Minimize", ButtonPicture::Minimise);
    auto* maximiseButton =
        AddButton(titlePanel_, "MaximiseButton", "Maximize", ButtonPicture::Maximise);
    auto* closeButton = AddButton(titlePanel_, "CloseButton", "Close", ButtonPicture::Close);
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(maximiseButton, &QToolButton::clicked, this, &MainWindow::ToggleMaximised);
    // The same button minimises, or restores the window when it is already minimised.
    connect(minimiseButton, &QToolButton::clicked, this, [this] {
        if (isMinimized())
            showNormal();
        else
            showMinimized();
    });
    connect(titlePanel_, &TitlePanel::DoubleClicked, this, &MainWindow::ToggleMaximised);
    menuButton_ = new QToolButton(titlePanel_);
    menuButton_->setObjectName("MenuButton");
    menuButton_->setToolTip("Menu");
    menuButton_->setAutoRaise(true);
    Themed(menuButton_, ButtonPicture::Menu);
    static_cast<QBoxLayout*>(titlePanel_->layout())->insertWidget(0, menuButton_);
    // The main menu opens at the window's left edge, one pixel under the title panel.
    connect(menuButton_, &QToolButton::pressed, this, [this] {
        // mainMenu_ is only created later in BuildEffects; the lambda reads it at press time, when
        // it already exists.
        mainMenu_->popup(mapToGlobal(QPoint(0, titlePanel_->geometry().bottom() + 1)));
    });
}

void MainWindow::BuildEffects() {
    // Every Effects menu item leads to EffectMenuClick, which sends it on by its action.
    effectsMenu_ =
        BuildEffectsMenu(this, [this](const EffectMenuItem& item) { EffectMenuClick(item); });
    mainMenu_ = new QMenu(this);
    mainMenu_->setObjectName("MainMenu");
    QMenu* filters = mainMenu_->addMenu("Filters");
    filtersItem_ = filters->menuAction();
    filtersItem_->setObjectName("FiltersItem");
    // The Filters submenu offers the Effects menu's items from the main menu.
    CopyMenuInto(*effectsMenu_, *filters);
    // "Filters" is offered only while a picture is shown.
    connect(mainMenu_, &QMenu::aboutToShow, this,
            [this] { filtersItem_->setEnabled(saveAsButton_->isEnabled() && !effects_.Busy()); });

    // Undo starts disabled and follows the controller's UndoChanged signal from then on.
    UndoChanged(false);
    connect(&effects_, &EffectController::UndoChanged, this, &MainWindow::UndoChanged);
    busyTimer_ = new QTimer(this);
    busyTimer_->setSingleShot(true);
    busyTimer_->setInterval(150);
    // A busy cursor only for effects that take longer than a moment.
    connect(busyTimer_, &QTimer::timeout, this, [this] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
    });
    // qOverload<> selects the no-argument start(), so each EffectStarted restarts the 150 ms
    // countdown.
    connect(&effects_, &EffectController::EffectStarted, busyTimer_, qOverload<>(&QTimer::start));
    // An effect that finishes within 150 ms stops the timer before it fires, so the cursor never
    // changes. busyCursor_ makes sure each restore matches exactly one setOverrideCursor, because
    // override cursors stack.
    connect(&effects_, &EffectController::EffectFinished, this, [this] {
        busyTimer_->stop();
        if (busyCursor_) QApplication::restoreOverrideCursor();
        busyCursor_ = false;
    });
    connect(&effects_, &EffectController::EffectFailed, this, [this](const QString& message) {
        QMessageBox::warning(this, "Kez's Viewer", message);
    });
}

void MainWindow::UndoChanged(bool canUndo) {
    undoButton_->setEnabled(canUndo);
    // A disabled Undo shows the forbidden cursor, an enabled one the pointing hand.
    undoButton_->setCursor(canUndo ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}

void MainWindow::ShowEffectsMenu() {
    // While an effect runs (the converter may take a while) no other can start.
    if (!saveAsButton_->isEnabled() || effects_.Busy()) return;
    // The converter's own effects are offered only when the converter program is there.
    const bool converter = !FindConverter().isEmpty();
    // findChildren searches recursively, so flagged actions are reached anywhere below the menu.
    // Only the actions whose "converter" property is true are shown or hidden.
    for (QAction* action : effectsMenu_->findChildren<QAction*>())
        if (action->property("converter").toBool()) action->setVisible(converter);
    // The menu opens at the button's bottom-left corner.
    effectsMenu_->popup(effectsButton_->mapToGlobal(QPoint(0, effectsButton_->height())));
    // popup returns at once and the menu takes the mouse, so the button is released here instead
    // of being left drawn as pressed.
    effectsButton_->setDown(false);
}

void MainWindow::Undo() {
    effects_.Undo();
}

void MainWindow::EffectMenuClick(const EffectMenuItem& item) {
    // The palette and resize handlers get the first chance; the switch only sees items that both
    // of them turned down.
    if (PaletteMenuClick(item) || ResizeMenuClick(item)) return;
    switch (item.action) {
        case EffectMenuAction::Run:
            effects_.RunEffect(item.id, item.value);
            break;
        case EffectMenuAction::RunDisplay:
            effects_.RunDisplayEffect(item.id, item.value);
            break;
        case EffectMenuAction::Dialog:
            // A value dialog is shown only for a picture; with none, the click does nothing.
            if (pipeline_.HasPicture())
                valueDialog_->ShowValueDialog(item.id, item.dialogCaption, item.minimum,
                                              item.defaultValue, item.maximum);
            break;
        case EffectMenuAction::Converter:
            // The window may have been closed while the converter ran: then nobody is told.
            if (effects_.RunConverterEffect(item.converterEffect) == ConverterOutcome::Failed &&
                isVisible())
                QMessageBox::warning(this, "Kez's Viewer", "Effect failed");
            break;
        default:  // the resize and canvas windows arrive with their own tools
            break;
    }
}

void MainWindow::BuildToolbar() {
    toolbar_ = new QWidget(this);
    toolbar_->setObjectName("Toolbar");
    toolbar_->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(toolbar_);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    // The order of these calls is the order of the buttons from the left.
    openButton_ = AddButton(toolbar_, "OpenButton", "Open Image", ButtonPicture::Open);
    saveAsButton_ = AddButton(toolbar_, "SaveAsButton", "Save As", ButtonPicture::SaveAs);
    // Save As starts disabled and follows HasPicture through RefreshStatus.
    saveAsButton_->setEnabled(false);
    effectsButton_ = AddButton(toolbar_, "EffectsButton", "Effects", ButtonPicture::Effects);
    undoButton_ = AddButton(toolbar_, "UndoButton", "Undo", ButtonPicture::Undo);
    // The trailing stretch keeps the buttons at the left; AddToolbarButton inserts new ones before
    // it.
    layout->addStretch();
    // The Effects button acts on mouse-down, as a menu button does.
    connect(effectsButton_, &QToolButton::pressed, this, &MainWindow::ShowEffectsMenu);
    connect(undoButton_, &QToolButton::clicked, this, &MainWindow::Undo);
    connect(openButton_, &QToolButton::clicked, this, &MainWindow::OpenFromDialog);
    connect(saveAsButton_, &QToolButton::clicked, this, &MainWindow::SaveAs);
}

void MainWindow::BuildStatusPanel() {
    statusPanel_ = new QWidget(this);
    statusPanel_->setObjectName("StatusPanel");
    statusPanel_->setAttribute(Qt::WA_StyledBackground);
    statusPanel_->setFixedHeight(24);
    auto* layout = new QHBoxLayout(statusPanel_);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(16);
    statusCaption_ = new QLabel(statusPanel_);
    statusCaption_->setObjectName("StatusCaption");
    // The caption takes the room the labels leave; a long name is shortened, not the window
    // widened.
    statusCaption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    resolutionLabel_ = new QLabel(statusPanel_);
    resolutionLabel_->setObjectName("ResolutionLabel");
    resolutionLabel_->setToolTip("Image Resolution");
    formatLabel_ = new QLabel(statusPanel_);
    formatLabel_->setObjectName("FormatLabel");
    formatLabel_->setToolTip("Image Format");
    // While a plug-in program works, Cancel ends it (its stage then fails).
    auto* cancel = new QToolButton(statusPanel_);
    cancel->setObjectName("CancelPlugin");
    cancel->setText("Cancel");
    cancel->setToolTip("Stop the running plug-in");
    cancel->hide();
    // The runner is a single shared instance, so this button cancels whichever plug-in process it
    // is running.
    PluginRunner& runner = PluginRunner::Instance();
    connect(cancel, &QToolButton::clicked, &runner, &PluginRunner::Cancel);
    connect(&runner, &PluginRunner::ProcessStarted, cancel, &QWidget::show);
    connect(&runner, &PluginRunner::ProcessFinished, cancel,
            [cancel, &runner] { cancel->setVisible(runner.Running()); });
    auto* grip = new ResizeGrip(statusPanel_);
    grip->setObjectName("StatusGrip");
    layout->addWidget(statusCaption_, 1);
    layout->addWidget(cancel);
    layout->addWidget(resolutionLabel_);
    layout->addWidget(formatLabel_);
    // The grip sits at the bottom right of the panel and keeps its size, because its stretch is 0.
    layout->addWidget(grip, 0, Qt::AlignBottom);
    // The status panel moves the window like the title panel does.
    statusPanel_->installEventFilter(this);
    statusCaption_->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The viewport branch returns in every case, so mouse events from the view never reach the
    // window-move handling below.
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::Wheel) return ViewWheel(static_cast<QWheelEvent*>(event));
        // Leave is passed on after the pixel panel is told, not consumed.
        if (event->type() == QEvent::Leave) pixelInfo_->PointerLeft();
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease)
            return SplitDrag(static_cast<QMouseEvent*>(event));
        return QWidget::eventFilter(watched, event);
    }
    // The caption is watched for Resize so that the shortened file name is fitted again to the new
    // width.
    if (watched == statusCaption_ && event->type() == QEvent::Resize) {
        ShowStatusCaption();
        // Returning false lets the label handle its own resize as well.
        return false;
    }
    // Here the watched object is the status panel or its caption: a left press starts a system
    // window move and is consumed.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        StartWindowMove(this);
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        ToggleMaximised();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // showEvent also fires after hiding and showing again, but the command-line open must happen
    // only once.
    if (shownOnce_) return;
    shownOnce_ = true;
    // The file named on the command line opens once the window is up; the zoom is left alone.
    // A folder shows its first picture and its thumbnails.
    if (!openAtStart_) return;
    // front() is valid here because openAtStart_ requires at least one argument.
    if (QFileInfo(arguments_.front()).isDir()) {
        OpenFolder(arguments_.front());
        return;
    }
    // GuardedOpen is used instead of OpenFromUser: there is nothing to save yet and the zoom is
    // not adjusted. The folder is listed even when the open failed.
    GuardedOpen(arguments_.front(), true);
    ListFolderOf(arguments_.front());
}

void MainWindow::OpenFolder(const QString& folder) {
    // The empty current name lists the folder without a selected file. FirstImage opens through
    // the openImage hook set in BuildBrowser.
    browser_->ListFiles(QFileInfo(folder).absoluteFilePath(), QString());
    browser_->FirstImage();
    // The zoom is fitted only when FirstImage actually opened a picture.
    if (pipeline_.HasPicture()) AdjustZoom();
    // The check keeps the toggle from hiding a grid that is already shown.
    if (!browser_->GridShown()) ToggleThumbnailGrid();
}

bool MainWindow::GuardedOpen(const QString& fileName, bool report) {
    try {
        // Any std::exception from the pipeline becomes a critical box with the pipeline's wording
        // for this file; `report` is passed to the pipeline unchanged.
        return pipeline_.OpenImage(fileName, report);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, "Kez's Viewer", OpenPipeline::ErrorMessage(error, fileName));
        return false;
    }
}

bool MainWindow::OpenFromUser(const QString& fileName) {
    // Cancel, or a failed or cancelled Save As, stops the open before anything changes.
    if (!AskSaveChanges()) return false;
    const bool opened = GuardedOpen(fileName, true);
    if (opened) AdjustZoom();
    // The folder list follows the requested file even when it failed to open.
    ListFolderOf(fileName);
    return opened;
}

void MainWindow::ListFolderOf(const QString& fileName) {
    const QFileInfo file(fileName);
    browser_->ListFiles(file.absolutePath(), file.fileName());
    // Thumbnails are made only while the grid is visible.
    if (browser_->GridShown()) browser_->MakeThumbs();
}

void MainWindow::BuildBrowser() {
    // The browser's hooks route its opens and its unsaved-change question through this window.
    // Opens made by stepping through a folder get the same error box but no zoom adjustment.
    browser_->openImage = [this](const QString& fileName, bool report) {
        return GuardedOpen(fileName, report);
    };
    browser_->askSaveChanges = [this] { return AskSaveChanges(); };
    browseImagesItem_ = mainMenu_->addAction("Browse images");
    browseImagesItem_->setObjectName("BrowseImagesItem");
    browseImagesItem_->setCheckable(true);
    connect(browseImagesItem_, &QAction::triggered, this, [this] { ToggleThumbnailGrid(); });
    new QShortcut(QKeySequence("Ctrl+B"), this, [this] { ToggleThumbnailGrid(); });
    // Each lambda captures its own member pointer by value, so each key calls its own browsing
    // step.
    const struct {
        const char* key;
        void (FolderBrowser::*step)();
    } steps[] = {{"Space", &FolderBrowser::NextImage},
                 {"Backspace", &FolderBrowser::PrevImage},
                 {"Home", &FolderBrowser::FirstImage},
                 {"End", &FolderBrowser::LastImage}};
    for (const auto& step : steps)
        new QShortcut(QKeySequence(step.key), this,
                      [this, method = step.step] { (browser_->*method)(); });
    // Delete and F9 both delete the shown file and differ only in the flag passed to
    // DeleteFileNow.
    new QShortcut(QKeySequence(Qt::Key_Delete), this,
                  [this] { browser_->DeleteFileNow(pipeline_.CurrentFile(), false); });
    new QShortcut(QKeySequence(Qt::Key_F9), this,
                  [this] { browser_->DeleteFileNow(pipeline_.CurrentFile(), true); });
    // Enter opens the folder of the grid's selected cell, as a double click does.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(QKeySequence(key), this, [this] {
            if (browser_->GridShown()) browser_->OpenFolderCell(browser_->Files().GridSelection());
        });
}

void MainWindow::ToggleThumbnailGrid() {
    browser_->ToggleThumbnailGrid(pipeline_.HasPicture());
    browseImagesItem_->setChecked(browser_->GridShown());
    // The layout is arranged again because the grid's visibility has just changed.
    ArrangePanels();
}

void MainWindow::OpenFromDialog() {
    // The filter is built on the first use only and kept for later dialogs.
    if (!filterBuilt_) {
        openFilter_ = OpenDialogFilter();
        filterBuilt_ = true;
    }
    const QString start =
        pipeline_.CurrentFile().isEmpty() ? QString() : QFileInfo(pipeline_.CurrentFile()).path();
    const QString fileName = QFileDialog::getOpenFileName(this, "Open Image", start, openFilter_);
    if (!fileName.isEmpty()) OpenFromUser(fileName);
}

bool MainWindow::SaveAs() {
    if (!pipeline_.HasPicture()) return false;
    QString fileName;
    // When a provider is set, its answer replaces the whole dialog.
    if (saveNameProvider_) {
        fileName = saveNameProvider_();
    } else {
        const SaveSuggestion suggestion = SuggestSaveName(pipeline_.CurrentFile());
        QFileDialog dialog(this, "Save As");
        dialog.setObjectName("SaveDialog");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // SaveDialogFilter gives one ";;"-separated string, which is split here into the list the
        // dialog takes.
        dialog.setNameFilters(SaveDialogFilter().split(";;"));
        dialog.setDefaultSuffix(kSaveDefaultExtension);
        dialog.selectNameFilter(suggestion.filter);
        if (!suggestion.fileName.isEmpty()) dialog.selectFile(suggestion.fileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            fileName = dialog.selectedFiles().front();
    }
    // An empty name, from a cancelled dialog or from the provider, returns false without saving.
    // Names from either source get the default extension.
    return !fileName.isEmpty() && SaveToFile(WithDefaultExtension(fileName));
}

bool MainWindow::SaveToFile(const QString& fileName) {
    // The wait cursor is restored before the message box, so the box does not show it. An empty
    // error string means the file was written.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = SavePicture(pipeline_, fileName);
    QApplication::restoreOverrideCursor();
    if (error.isEmpty()) return true;
    QMessageBox::critical(this, "Kez's Viewer", error);
    return false;
}

bool MainWindow::AskSaveChanges() {
    // An unmodified picture needs no question.
    if (!pipeline_.Modified()) return true;
    switch (AskToSave(this)) {
        case QMessageBox::Yes:
            return SaveAs();  // a cancelled or failed save keeps the picture too
        case QMessageBox::No:
            // Clearing the flag means a later close or step does not ask again about the change
            // the user let go.
            pipeline_.SetModified(false);
            return true;
        default:
            // Cancel and Escape both land here and stop the caller.
            return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!AskSaveChanges()) {
        event->ignore();
        return;
    }
    SaveSettings();  // a failure is shown; the window closes all the same
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted, so other drags never reach dropEvent.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    FilesDropped(event->mimeData()->urls());
}

void MainWindow::FilesDropped(const QList<QUrl>& urls) {
    // Only the first URL counts: if it is not a local file, the drop does nothing, even when later
    // URLs are local.
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    OpenFromUser(urls.front().toLocalFile());
}

void MainWindow::ToggleMaximised() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainWindow::AdjustZoom() {
    // Fit mode overrides the zoom ladder.
    if (fitToScreen_) {
        ZoomFit();
        return;
    }
    const TBitmap32& bitmap = pipeline_.Bitmap();
    // FittingZoomStep turns the picture and viewport sizes into a ladder index; DoZoom clamps that
    // index and applies its scale.
    DoZoom(FittingZoomStep(bitmap.Width(), bitmap.Height(), view_->viewport()->width(),
                           view_->viewport()->height()));
}

void MainWindow::ZoomFit() {
    if (!pipeline_.HasPicture()) return;
    const TBitmap32& bitmap = pipeline_.Bitmap();
    const FitZoom fit = FitToView(bitmap.Width(), bitmap.Height(), view_->viewport()->width(),
                                  view_->viewport()->height());
    // The step is kept so the ladder can continue from near the fitted size, while the view uses
    // the exact fitting scale.
    zoomStep_ = fit.step;
    ApplyViewScale(fit.scale);
}

void MainWindow::DoZoom(int step) {
    // A step of -1 becomes 0, and one past the end becomes the last index, so kZoomScales is never
    // read out of range.
    zoomStep_ = std::clamp(step, 0, int(kZoomScales.size()) - 1);
    ApplyViewScale(kZoomScales[std::size_t(zoomStep_)]);
}

void MainWindow::RefreshPicture() {
    view_->BitmapChanged();
}

void MainWindow::RefreshStatus() {
    ShowStatusCaption();
    QPalette captionPalette = statusCaption_->palette();
    // The error colour is set in the palette and in the label's own style sheet. The empty sheet
    // clears the red rule again once there is no error.
    captionPalette.setColor(QPalette::WindowText, pipeline_.StatusIsError()
                                                      ? kErrorColour
                                                      : FindTheme(settings_.theme).text);
    statusCaption_->setPalette(captionPalette);
    statusCaption_->setStyleSheet(pipeline_.StatusIsError() ? "color: #ff0000;" : "");
    resolutionLabel_->setText(pipeline_.ResolutionText());
    formatLabel_->setText(pipeline_.FormatText());
    // This line keeps Save As tied to HasPicture; ShowEffectsMenu and the Filters item depend on
    // it.
    saveAsButton_->setEnabled(pipeline_.HasPicture());
    // A failure always shows the status panel, even when the user had hidden it.
    if (pipeline_.StatusIsError()) statusPanel_->show();
}

void MainWindow::ShowStatusCaption() {
    // A file name gives way to the room there is; a message is shown whole.
    const QString text = pipeline_.StatusText();
    if (pipeline_.StatusIsError()) {
        statusCaption_->setText(text);
        return;
    }
    // The text is measured in the label's current font against its current width; eventFilter
    // calls this again on every caption resize.
    const QFontMetrics metrics(statusCaption_->font());
    statusCaption_->setText(ShortenFileName(
        text, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); },
        statusCaption_->width()));
}
