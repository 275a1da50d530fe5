// The main window's settings file, colour themes and the "Open with" menus: what is read at
// start, written at close, and the programs the picture can be handed to.
#include <QActionGroup>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

#include "app/folder_browser.h"
#include "app/logic/ini_file.h"
#include "app/logic/open_with.h"
#include "app/logic/plugin_runner.h"
#include "app/main_window.h"
#include "app/themes.h"
#include "app/thumb_grid.h"

namespace {

// The program draws its own frame; the theme gives its panels and their text their colours.
QString WindowStyle(const Theme& theme) {
    // A theme counts as light when the panel's HSL lightness is above 128 (0–255). Light panels
    // get darker frame and hover colours, dark panels lighter ones; for example, darker(135)
    // divides the value by 1.35 and lighter(200) doubles it. The arguments fill %1 panel, %2 text,
    // %3 frame and %4 hover.
    const bool light = theme.panel.lightness() > 128;
    const QString panel = theme.panel.name();
    const QString text = theme.text.name();
    const QString frame = (light ? theme.panel.darker(135) : theme.panel.lighter(200)).name();
    const QString hover = (light ? theme.panel.darker(115) : theme.panel.lighter(160)).name();
    return QString(
               "MainWindow { background: %3; }"
               "#TitlePanel, #Toolbar, #StatusPanel, #GridStatusPanel, #ValueDialog "
               "{ background: %1; }"
               "#TitlePanel QLabel { color: %2; font-weight: bold; }"
               "#StatusPanel QLabel, #GridStatusPanel QLabel { color: %2; }"
               "#ValueDialog QLabel { color: %2; font-weight: bold; }"
               "#ThumbnailGrid { background: %1; }"
               "#PixelInfoPanel { background: #f4f4ec; border: 1px solid #505050; }"
               "#PixelInfoPanel QLabel { color: #101010; }"
               "#PixelInfoPanel QToolButton:hover { background: #d8d8d0; }"
               "#ValueArrows QToolButton { background: %4; border: 1px solid %3; }"
               "QToolButton { border: none; padding: 3px; }"
               "QToolButton:hover { background: %4; }"
               "QToolButton:disabled { background: transparent; }")
        .arg(panel, text, frame, hover);
}

}  // namespace

// Records the button with its picture so ApplyTheme can redraw it later, then draws it once now in
// the current theme's text colour and size.
QToolButton* MainWindow::Themed(QToolButton* button, ButtonPicture picture) {
    themedButtons_.emplace_back(button, picture);
    const Theme& theme = FindTheme(settings_.theme);
    const int size = ThemeIconSize(theme);
    button->setIconSize(QSize(size, size));
    button->setIcon(DrawButtonIcon(picture, theme.text, size));
    return button;
}

// Needs BuildSettingsMenus to have run first, since the program menus and items below are used.
// The programs list is emptied before re-adding because AddCustomProgram appends each program
// again while making its menu items; without the clear, each would appear twice. Timeouts are
// stored in seconds and passed on in milliseconds.
void MainWindow::LoadSettings() {
    settingsPath_ = SettingsFilePath();
    IniFile file;
    file.Load(settingsPath_);
    settings_ = ReadSettings(file);
    statusPanel_->setVisible(settings_.statusBar);
    statusBarItem_->setChecked(settings_.statusBar);
    toolbar_->setVisible(settings_.toolbar);
    toolbarItem_->setChecked(settings_.toolbar);
    antialiasingItem_->setChecked(settings_.antialiasing);
    viewMenuAntialiasingItem_->setChecked(settings_.antialiasing);
    PluginRunner::Instance().SetTimeLimitMs(settings_.pluginTimeoutSeconds * 1000);
    const QStringList programs = settings_.programs;
    settings_.programs.clear();
    for (const QString& program : programs) AddCustomProgram(program);
    websiteItem_->setEnabled(!settings_.server.isEmpty());
    freeImagesItem_->setEnabled(!settings_.server.isEmpty());
    ApplyTheme();
}

// Stores the panel states, then re-reads the file before writing. Keys that WriteSettings does not
// touch therefore keep their values on disk. A failed save shows the path and returns false.
bool MainWindow::SaveSettings() {
    // In full screen the panels are hidden for the moment only.
    settings_.statusBar = fullscreen_ ? statusWasVisible_ : !statusPanel_->isHidden();
    settings_.toolbar = fullscreen_ ? toolbarWasVisible_ : !toolbar_->isHidden();
    settings_.antialiasing = antialiasingItem_->isChecked();
    // Read again, so that what another copy of the program wrote meanwhile is kept.
    IniFile file;
    file.Load(settingsPath_);
    WriteSettings(settings_, file);
    if (file.Save(settingsPath_)) return true;
    QMessageBox::warning(this, "Kez's Viewer", "Could not save settings: " + settingsPath_);
    return false;
}

void MainWindow::SetTheme(const QString& code) {
    settings_.theme = code;
    ApplyTheme();
}

// Ticks the theme item whose stored code matches, then refreshes in order the style sheet, every
// recorded button icon, the thumbnail grid colours and the status text.
void MainWindow::ApplyTheme() {
    const Theme& theme = FindTheme(settings_.theme);
    settings_.theme = theme.code;  // an unknown code is written back as "SM"
    for (QAction* item : themeItems_->actions())
        item->setChecked(item->data().toString() == theme.code);
    setStyleSheet(WindowStyle(theme));
    const int size = ThemeIconSize(theme);
    for (const auto& [button, picture] : themedButtons_) {
        button->setIconSize(QSize(size, size));
        button->setIcon(DrawButtonIcon(picture, theme.text, size));
    }
    browser_->Grid()->SetColours(theme.panel, theme.text, theme.selectedCell, theme.selectedText);
    RefreshStatus();
}

void MainWindow::BuildSettingsMenus() {
    QMenu* themes = mainMenu_->addMenu("Theme");
    themes->setObjectName("ThemeMenu");
    themeItems_ = new QActionGroup(this);
    // The group is exclusive by default, so only one theme stays ticked. Each item keeps its code
    // in data() for ApplyTheme to match.
    for (const Theme& theme : Themes()) {
        QAction* item = themes->addAction(theme.caption);
        item->setCheckable(true);
        item->setData(QString(theme.code));
        themeItems_->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, code = QString(theme.code)] { SetTheme(code); });
    }
    const auto openPage = [this](const char* path) {
        const QString page = ServerPage(settings_.server, path);
        // ServerPage's result is opened only when it is not empty.
        if (!page.isEmpty()) QDesktopServices::openUrl(QUrl(page));
    };
    websiteItem_ = mainMenu_->addAction("Website", this, [openPage] { openPage("/blog/viewer"); });
    freeImagesItem_ =
        mainMenu_->addAction("Royalty free images", this, [openPage] { openPage("/photo/"); });

    // "Open with" and "Open as BMP with" in the view's pop-up menu.
    viewMenu_->addSeparator();
    // Builds two menus with the same layout. The second separator is kept as the point before
    // which custom programs are inserted, so they sit between the two separators, above "Add
    // Program".
    for (const bool asBmp : {false, true}) {
        QMenu* menu = viewMenu_->addMenu(asBmp ? "Open as BMP with" : "Open with");
        menu->setObjectName(asBmp ? "OpenAsBmpWithMenu" : "OpenWithMenu");
        menu->addAction("Associated Program", this,
                        [this, asBmp] { OpenWithAssociated(false, asBmp); });
        menu->addAction("Associated Editor", this,
                        [this, asBmp] { OpenWithAssociated(true, asBmp); });
        menu->addSeparator();
        QAction* add = menu->addSeparator();
        menu->addAction("Add Program", this, [this] { AddProgramFromDialog(); });
        (asBmp ? openAsBmpMenu_ : openWithMenu_) = menu;
        (asBmp ? openAsBmpAdd_ : openWithAdd_) = add;
    }
}

// The captured index is the program's position in settings_.programs; for example, the first added
// is 0. Both menus' items for one program share it.
void MainWindow::AddCustomProgram(const QString& program) {
    const int index = int(settings_.programs.size());
    settings_.programs << program;
    for (const bool asBmp : {false, true}) {
        auto* item = new QAction(OpenWithCaption(program), this);
        connect(item, &QAction::triggered, this,
                [this, index, asBmp] { OpenWithCustom(index, asBmp); });
        (asBmp ? openAsBmpMenu_ : openWithMenu_)
            ->insertAction(asBmp ? openAsBmpAdd_ : openWithAdd_, item);
    }
}

// A programProvider_, when set, replaces the file dialog as the source of the program path.
void MainWindow::AddProgramFromDialog() {
    const QString program =
        programProvider_
            ? programProvider_()
            : QFileDialog::getOpenFileName(this, "Add Program", QString(), "Applications (*)");
    if (program.isEmpty()) return;
    if (!IsProgram(program)) {
        QMessageBox::warning(this, "Kez's Viewer",
                             "\"" + QFileInfo(program).fileName() + "\" is not a program");
        return;
    }
    AddCustomProgram(program);
}

// Without BMP, this is the current file, which may be empty. With BMP, a temporary bitmap is
// written, and an empty name after the warning means it failed.
QString MainWindow::FileForOtherProgram(bool asBmp) {
    if (!asBmp) return pipeline_.CurrentFile();
    const QString file = WriteTemporaryBmp(pipeline_.Bitmap());
    if (file.isEmpty())
        QMessageBox::warning(this, "Kez's Viewer", "Could not write a temporary bitmap");
    return file;
}

// Tries, in order: the editor from the settings (only for "editor"), then xdg-open where it is
// found on Unix other than macOS, then QDesktopServices.
void MainWindow::OpenWithAssociated(bool editor, bool asBmp) {
    const QString file = FileForOtherProgram(asBmp);
    if (file.isEmpty()) return;
    // There is no "edit" verb on this desktop: the editor is a program of the settings file,
    // else the file goes to the program its type is associated with.
    if (editor && !settings_.editor.isEmpty()) {
        StartProgramWith(settings_.editor, file);
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open asks the desktop itself, which also works where Qt has no desktop services.
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (!opener.isEmpty()) {
        QProcess::startDetached(opener, {file});
        return;
    }
#endif
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// Indexes outside the list are ignored. A failed BMP write returns here, because its warning was
// already shown, while the plain path passes the current file even when it is empty.
void MainWindow::OpenWithCustom(int index, bool asBmp) {
    if (index < 0 || index >= settings_.programs.size()) return;
    const QString file = asBmp ? FileForOtherProgram(true) : pipeline_.CurrentFile();
    if (asBmp && file.isEmpty()) return;
    if (!StartProgramWith(settings_.programs[index], file))
        QMessageBox::warning(this, "Kez's Viewer",
                             "Could not start \"" + settings_.programs[index] + "\"");
}
