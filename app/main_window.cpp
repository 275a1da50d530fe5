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

#include "app/color_info_panel.h"
#include "app/effects_menu.h"
#include "app/folder_browser.h"
#include "app/icons.h"
#include "app/image_view.h"
#include "app/logic/open_dialog_filter.h"
#include "app/logic/plugin_runner.h"
#include "app/logic/save_command.h"
#include "app/logic/short_file_name.h"
#include "app/logic/zoom_ladder.h"
#include "app/title_panel.h"
#include "app/value_dialog.h"

namespace {

const QColor kTextColour(220, 220, 220);
const QColor kErrorColour(255, 0, 0);

// The program draws its own frame; these colours make up its default look.
QString WindowStyle() {
    return "TForm1 { background: #3c3c3c; }"
           "#Panel1 { background: #1f1f1f; }"
           "#Panel1 QLabel { color: #dcdcdc; font-weight: bold; }"
           "#FilterPanel { background: #2b2b2b; }"
           "#StatusPanel { background: #1f1f1f; }"
           "#StatusPanel QLabel { color: #dcdcdc; }"
           "#ValueDialog { background: #2b2b2b; }"
           "#Panel2 { background: #f4f4ec; border: 1px solid #505050; }"
           "#Panel2 QLabel { color: #101010; }"
           "#Panel2 QToolButton:hover { background: #d8d8d0; }"
           "#DG { background: #141414; }"
           "#StatusPanel2 { background: #1f1f1f; }"
           "#StatusPanel2 QLabel { color: #dcdcdc; }"
           "#ValueDialog QLabel { color: #dcdcdc; font-weight: bold; }"
           "#UpDown4 QToolButton { background: #505050; border: 1px solid #3c3c3c; }"
           "QToolButton { border: none; padding: 3px; }"
           "QToolButton:hover { background: #505050; }"
           "QToolButton:disabled { background: transparent; }";
}

bool AskedToSave(QWidget* parent) {
    return QMessageBox::question(parent, "Kez's Viewer", "Save changes before closing?",
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

TForm1::TForm1(const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), arguments_(arguments) {
    setObjectName("Form1");
    setWindowTitle("Kez's Viewer");
    setAcceptDrops(true);
    setStyleSheet(WindowStyle());
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    BuildTitlePanel();
    BuildToolbar();
    view_ = new TImgView32(this);
    view_->setObjectName("ImgView321");
    QPalette viewPalette = view_->palette();
    viewPalette.setColor(QPalette::Base, QColor(20, 20, 20));
    view_->setPalette(viewPalette);
    view_->SetBitmap(&pipeline_.Bitmap());
    BuildStatusPanel();
    layout->addWidget(panel1_);
    layout->addWidget(filterPanel_);
    // The view with the value dialog and the status panel under it on the left, the folder
    // browser (grid and StatusPanel2) on the right; the split between them can be dragged.
    auto* viewColumn = new QWidget(this);
    viewColumn->setObjectName("ViewColumn");
    auto* viewLayout = new QVBoxLayout(viewColumn);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(1);
    valueDialog_ = new TValueDialog(effects_, this);
    viewLayout->addWidget(view_, 1);
    viewLayout->addWidget(valueDialog_);
    viewLayout->addWidget(statusPanel_);
    browser_ = new TFolderBrowser(this);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setObjectName("Split");
    split_->setHandleWidth(2);
    split_->setChildrenCollapsible(false);
    split_->addWidget(viewColumn);
    split_->addWidget(browser_);
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 1);
    layout->addWidget(split_, 1);

    connect(&pipeline_, &OpenPipeline::PictureChanged, this, &TForm1::RefreshPicture);
    connect(&pipeline_, &OpenPipeline::StatusChanged, this, &TForm1::RefreshStatus);
    new QShortcut(QKeySequence("Ctrl+O"), this, [this] { Image5Click(); });
    new QShortcut(QKeySequence("Ctrl+S"), this, [this] { Image4Click(); });
    new QShortcut(QKeySequence("Ctrl+Z"), this, [this] { Image25Click(); });
    new QShortcut(QKeySequence("E"), this, [this] { Image22MouseDown(); });
    BuildEffects();
    BuildBrowser();
    BuildViewControls();
    BuildViewSettings();
    BuildPictureTools();

    openAtStart_ = arguments_.size() >= 1;
    resize(1000, 700);
    RefreshStatus();
}

QToolButton* TForm1::AddButton(QWidget* panel, const QString& objectName, const QString& hint) {
    auto* button = new QToolButton(panel);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    panel->layout()->addWidget(button);
    return button;
}

QToolButton* TForm1::AddToolbarButton(const char* objectName, const char* hint,
                                      ButtonPicture picture) {
    QToolButton* tool = AddButton(filterPanel_, objectName, hint);
    auto* toolbar = static_cast<QBoxLayout*>(filterPanel_->layout());
    toolbar->removeWidget(tool);
    toolbar->insertWidget(toolbar->count() - 1, tool);  // before the stretch at the end
    tool->setIcon(DrawButtonIcon(picture, kTextColour));
    return tool;
}

void TForm1::BuildTitlePanel() {
    panel1_ = new TitlePanel("Kez's Viewer", this);
    panel1_->setObjectName("Panel1");
    auto* image2 = AddButton(panel1_, "Image2", "Minimize");
    auto* image3 = AddButton(panel1_, "Image3", "Maximize");
    auto* image1 = AddButton(panel1_, "Image1", "Close");
    image2->setIcon(DrawButtonIcon(ButtonPicture::Minimise, kTextColour));
    image3->setIcon(DrawButtonIcon(ButtonPicture::Maximise, kTextColour));
    image1->setIcon(DrawButtonIcon(ButtonPicture::Close, kTextColour));
    connect(image1, &QToolButton::clicked, this, &QWidget::close);
    connect(image3, &QToolButton::clicked, this, &TForm1::ToggleMaximised);
    connect(image2, &QToolButton::clicked, this, [this] {
        if (isMinimized())
            showNormal();
        else
            showMinimized();
    });
    connect(panel1_, &TitlePanel::DoubleClicked, this, &TForm1::ToggleMaximised);
    image6_ = new QToolButton(panel1_);
    image6_->setObjectName("Image6");
    image6_->setToolTip("Menu");
    image6_->setAutoRaise(true);
    image6_->setIconSize(QSize(20, 20));
    image6_->setIcon(DrawButtonIcon(ButtonPicture::Menu, kTextColour));
    static_cast<QBoxLayout*>(panel1_->layout())->insertWidget(0, image6_);
    // The main menu opens at the window's left edge, one pixel under the title panel.
    connect(image6_, &QToolButton::pressed, this,
            [this] { mainMenu_->popup(mapToGlobal(QPoint(0, panel1_->geometry().bottom() + 1))); });
}

void TForm1::BuildEffects() {
    popupMenu3_ =
        BuildEffectsMenu(this, [this](const EffectMenuItem& item) { EffectMenuClick(item); });
    mainMenu_ = new QMenu(this);
    mainMenu_->setObjectName("MainMenu");
    QMenu* filters = mainMenu_->addMenu("Filters");
    filters1_ = filters->menuAction();
    filters1_->setObjectName("Filters1");
    CopyMenuInto(*popupMenu3_, *filters);
    // "Filters" is offered only while a picture is shown.
    connect(mainMenu_, &QMenu::aboutToShow, this,
            [this] { filters1_->setEnabled(image4_->isEnabled()); });

    UndoChanged(false);
    connect(&effects_, &EffectController::UndoChanged, this, &TForm1::UndoChanged);
    busyTimer_ = new QTimer(this);
    busyTimer_->setSingleShot(true);
    busyTimer_->setInterval(150);
    // A busy cursor only for effects that take longer than a moment.
    connect(busyTimer_, &QTimer::timeout, this, [this] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
    });
    connect(&effects_, &EffectController::EffectStarted, busyTimer_, qOverload<>(&QTimer::start));
    connect(&effects_, &EffectController::EffectFinished, this, [this] {
        busyTimer_->stop();
        if (busyCursor_) QApplication::restoreOverrideCursor();
        busyCursor_ = false;
    });
}

void TForm1::UndoChanged(bool canUndo) {
    image25_->setEnabled(canUndo);
    image25_->setCursor(canUndo ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}

void TForm1::Image22MouseDown() {
    if (!image4_->isEnabled()) return;
    // The converter's own effects are offered only when the converter program is there.
    const bool converter = !PluginRunner::Instance().FindProgram("convert", "convert").isEmpty();
    for (QAction* action : popupMenu3_->findChildren<QAction*>())
        if (action->property("converter").toBool()) action->setVisible(converter);
    popupMenu3_->popup(image22_->mapToGlobal(QPoint(0, image22_->height())));
    image22_->setDown(false);
}

void TForm1::Image25Click() {
    effects_.Image25Click();
}

void TForm1::EffectMenuClick(const EffectMenuItem& item) {
    switch (item.action) {
        case EffectMenuAction::Run:
            effects_.RunEffect(item.id, item.value);
            break;
        case EffectMenuAction::RunDisplay:
            effects_.RunDisplayEffect(item.id, item.value);
            break;
        case EffectMenuAction::Dialog:
            if (pipeline_.HasPicture())
                valueDialog_->ShowValueDialog(item.id, item.dialogCaption, item.minimum,
                                              item.defaultValue, item.maximum);
            break;
        default:  // windows and converter effects arrive with their own tools
            break;
    }
}

void TForm1::BuildToolbar() {
    filterPanel_ = new QWidget(this);
    filterPanel_->setObjectName("FilterPanel");
    filterPanel_->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(filterPanel_);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    image5_ = AddButton(filterPanel_, "Image5", "Open Image");
    image4_ = AddButton(filterPanel_, "Image4", "Save As");
    image5_->setIcon(DrawButtonIcon(ButtonPicture::Open, kTextColour));
    image4_->setIcon(DrawButtonIcon(ButtonPicture::SaveAs, kTextColour));
    image4_->setEnabled(false);
    image22_ = AddButton(filterPanel_, "Image22", "Effects");
    image22_->setIcon(DrawButtonIcon(ButtonPicture::Effects, kTextColour));
    image25_ = AddButton(filterPanel_, "Image25", "Undo");
    image25_->setIcon(DrawButtonIcon(ButtonPicture::Undo, kTextColour));
    layout->addStretch();
    // The Effects button acts on mouse-down, as a menu button does.
    connect(image22_, &QToolButton::pressed, this, &TForm1::Image22MouseDown);
    connect(image25_, &QToolButton::clicked, this, &TForm1::Image25Click);
    connect(image5_, &QToolButton::clicked, this, &TForm1::Image5Click);
    connect(image4_, &QToolButton::clicked, this, &TForm1::Image4Click);
}

void TForm1::BuildStatusPanel() {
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
    label4_ = new QLabel(statusPanel_);
    label4_->setObjectName("Label4");
    label4_->setToolTip("Image Resolution");
    label5_ = new QLabel(statusPanel_);
    label5_->setObjectName("Label5");
    label5_->setToolTip("Image Format");
    // While a plug-in program works, Cancel ends it (its stage then fails).
    auto* cancel = new QToolButton(statusPanel_);
    cancel->setObjectName("CancelPlugin");
    cancel->setText("Cancel");
    cancel->setToolTip("Stop the running plug-in");
    cancel->hide();
    PluginRunner& runner = PluginRunner::Instance();
    connect(cancel, &QToolButton::clicked, &runner, &PluginRunner::Cancel);
    connect(&runner, &PluginRunner::ProcessStarted, cancel, &QWidget::show);
    connect(&runner, &PluginRunner::ProcessFinished, cancel,
            [cancel, &runner] { cancel->setVisible(runner.Running()); });
    auto* grip = new ResizeGrip(statusPanel_);
    grip->setObjectName("Image8");
    layout->addWidget(statusCaption_, 1);
    layout->addWidget(cancel);
    layout->addWidget(label4_);
    layout->addWidget(label5_);
    layout->addWidget(grip, 0, Qt::AlignBottom);
    // The status panel moves the window like the title panel does.
    statusPanel_->installEventFilter(this);
    statusCaption_->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::Wheel) return ViewWheel(static_cast<QWheelEvent*>(event));
        if (event->type() == QEvent::Leave) colorInfo_->PointerLeft();
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease)
            return SplitDrag(static_cast<QMouseEvent*>(event));
        return QWidget::eventFilter(watched, event);
    }
    if (watched == statusCaption_ && event->type() == QEvent::Resize) {
        ShowStatusCaption();
        return false;
    }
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

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // The file named on the command line opens once the window is up; the zoom is left alone.
    if (openAtStart_) {
        GuardedOpen(arguments_.front(), true);
        ListFolderOf(arguments_.front());
    }
}

bool TForm1::GuardedOpen(const QString& fileName, bool report) {
    try {
        return pipeline_.OpenImage(fileName, report);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, "Kez's Viewer", OpenPipeline::ErrorMessage(error, fileName));
        return false;
    }
}

bool TForm1::OpenFromUser(const QString& fileName) {
    AskSaveChanges();
    pipeline_.SetModified(false);
    const bool opened = GuardedOpen(fileName, true);
    if (opened) AdjustZoom();
    ListFolderOf(fileName);
    return opened;
}

void TForm1::ListFolderOf(const QString& fileName) {
    const QFileInfo file(fileName);
    browser_->ListFiles(file.absolutePath(), file.fileName());
    if (browser_->GridShown()) browser_->MakeThumbs();
}

void TForm1::BuildBrowser() {
    browser_->openImage = [this](const QString& fileName, bool report) {
        return GuardedOpen(fileName, report);
    };
    browser_->askSaveChanges = [this] { AskSaveChanges(); };
    browseimages1_ = mainMenu_->addAction("Browse images");
    browseimages1_->setObjectName("Browseimages1");
    browseimages1_->setCheckable(true);
    connect(browseimages1_, &QAction::triggered, this, [this] { Browseimages1Click(); });
    new QShortcut(QKeySequence("Ctrl+B"), this, [this] { Browseimages1Click(); });
    const struct {
        const char* key;
        void (TFolderBrowser::*step)();
    } steps[] = {{"Space", &TFolderBrowser::NextImage},
                 {"Backspace", &TFolderBrowser::PrevImage},
                 {"Home", &TFolderBrowser::FirstImage},
                 {"End", &TFolderBrowser::LastImage}};
    for (const auto& step : steps)
        new QShortcut(QKeySequence(step.key), this,
                      [this, method = step.step] { (browser_->*method)(); });
    new QShortcut(QKeySequence(Qt::Key_Delete), this,
                  [this] { browser_->DeleteFileNow(pipeline_.CurrentFile(), false); });
    new QShortcut(QKeySequence(Qt::Key_F9), this,
                  [this] { browser_->DeleteFileNow(pipeline_.CurrentFile(), true); });
    // Enter opens the folder of the grid's selected cell, as a double click does.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(QKeySequence(key), this, [this] {
            if (browser_->GridShown()) browser_->DGDblClick(browser_->Files().GridSelection());
        });
}

void TForm1::Browseimages1Click() {
    browser_->Browseimages1Click(pipeline_.HasPicture());
    browseimages1_->setChecked(browser_->GridShown());
    Resizer();
}

void TForm1::Image5Click() {
    if (!filterBuilt_) {
        openFilter_ = OpenDialogFilter();
        filterBuilt_ = true;
    }
    const QString start =
        pipeline_.CurrentFile().isEmpty() ? QString() : QFileInfo(pipeline_.CurrentFile()).path();
    const QString fileName = QFileDialog::getOpenFileName(this, "Open Image", start, openFilter_);
    if (!fileName.isEmpty()) OpenFromUser(fileName);
}

void TForm1::Image4Click() {
    if (!pipeline_.HasPicture()) return;
    QString fileName;
    if (saveNameProvider_) {
        fileName = saveNameProvider_();
    } else {
        QFileDialog dialog(this, "Save As");
        dialog.setObjectName("SaveDialog1");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(SaveDialogFilter().split(";;"));
        dialog.setDefaultSuffix(kSaveDefaultExtension);
        if (!pipeline_.CurrentFile().isEmpty())
            dialog.setDirectory(QFileInfo(pipeline_.CurrentFile()).path());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            fileName = dialog.selectedFiles().front();
    }
    if (!fileName.isEmpty()) SaveAs(WithDefaultExtension(fileName));
}

bool TForm1::SaveAs(const QString& fileName) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = SavePicture(pipeline_, fileName);
    QApplication::restoreOverrideCursor();
    if (error.isEmpty()) return true;
    QMessageBox::critical(this, "Kez's Viewer", error);
    return false;
}

void TForm1::AskSaveChanges() {
    if (!pipeline_.Modified()) return;
    if (AskedToSave(this)) Image4Click();
    pipeline_.SetModified(false);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Yes keeps the window open and runs Save As; the next close then asks nothing.
    if (pipeline_.Modified() && AskedToSave(this)) {
        event->ignore();
        Image4Click();
        return;
    }
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    FilesDropped(event->mimeData()->urls());
}

void TForm1::FilesDropped(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    OpenFromUser(urls.front().toLocalFile());
}

void TForm1::ToggleMaximised() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TForm1::AdjustZoom() {
    if (fitToScreen_) {
        ZoomFit();
        return;
    }
    const TBitmap32& bitmap = pipeline_.Bitmap();
    DoZoom(FittingZoomStep(bitmap.Width(), bitmap.Height(), view_->viewport()->width(),
                           view_->viewport()->height()));
}

void TForm1::ZoomFit() {
    if (!pipeline_.HasPicture()) return;
    const TBitmap32& bitmap = pipeline_.Bitmap();
    const FitZoom fit = FitToView(bitmap.Width(), bitmap.Height(), view_->viewport()->width(),
                                  view_->viewport()->height());
    zoomStep_ = fit.step;
    ApplyViewScale(fit.scale);
}

void TForm1::DoZoom(int step) {
    zoomStep_ = std::clamp(step, 0, int(kZoomScales.size()) - 1);
    ApplyViewScale(kZoomScales[std::size_t(zoomStep_)]);
}

void TForm1::RefreshPicture() {
    view_->BitmapChanged();
}

void TForm1::RefreshStatus() {
    ShowStatusCaption();
    QPalette captionPalette = statusCaption_->palette();
    captionPalette.setColor(QPalette::WindowText,
                            pipeline_.StatusIsError() ? kErrorColour : kTextColour);
    statusCaption_->setPalette(captionPalette);
    statusCaption_->setStyleSheet(pipeline_.StatusIsError() ? "color: #ff0000;" : "");
    label4_->setText(pipeline_.ResolutionText());
    label5_->setText(pipeline_.FormatText());
    image4_->setEnabled(pipeline_.HasPicture());
    // A failure always shows the status panel, even when the user had hidden it.
    if (pipeline_.StatusIsError()) statusPanel_->show();
}

void TForm1::ShowStatusCaption() {
    // A file name gives way to the room there is; a message is shown whole.
    const QString text = pipeline_.StatusText();
    if (pipeline_.StatusIsError()) {
        statusCaption_->setText(text);
        return;
    }
    const QFontMetrics metrics(statusCaption_->font());
    statusCaption_->setText(ShortenFileName(
        text, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); },
        statusCaption_->width()));
}
