// MainWindow: the viewer's borderless main window. It shows what the open pipeline holds and
// forwards the user's commands to it; the decisions live in the pipeline.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "app/icons.h"
#include "app/logic/effect_controller.h"
#include "app/logic/effects_menu_items.h"
#include "app/logic/open_pipeline.h"
#include "app/logic/viewer_settings.h"

class ConversionTools;
class ImageView;
class TitlePanel;
class ResizeGrip;

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    explicit MainWindow(const QStringList& arguments, QWidget* parent = nullptr);

    OpenPipeline& Pipeline() { return pipeline_; }
    EffectController& Effects() { return effects_; }
    QMenu* EffectsMenu() const { return effectsMenu_; }
    QMenu* MainMenu() const { return mainMenu_; }
    class FolderBrowser* Browser() const {
        return browser_;
    }
    // "Browse images" (Ctrl+B): shows or hides the thumbnail grid.
    void ToggleThumbnailGrid();
    ImageView* View() const { return view_; }
    // "Convert file" and "ASCII Art" of the main menu.
    ConversionTools* Conversions() const { return conversions_; }

    // Opens a file as the dialog and a drop do: confirmation of unsaved changes, the open,
    // the zoom adjusted on success. A reader's error is shown in a message box.
    bool OpenFromUser(const QString& fileName);
    // A folder named on the command line: its first picture that opens, and its thumbnail grid.
    void OpenFolder(const QString& folder);
    // Files dropped on the window: only the first one is opened.
    void FilesDropped(const QList<QUrl>& urls);
    // The open of the "Open Image" button.
    void OpenFromDialog();
    // Save As: the save dialog (starting with the shown file's name and format when the
    // program writes it), then the save by extension. A failed save shows its message and
    // changes nothing. True when the picture was saved.
    bool SaveAs();
    // The save itself, after the dialog; true when the file was written.
    bool SaveToFile(const QString& fileName);
    // The Effects button: pops the Effects menu up below it when a picture is shown.
    void ShowEffectsMenu();
    // Undo: the picture before the last effect comes back.
    void Undo();
    // What an item of the Effects menu (or its Filters copy) does.
    void EffectMenuClick(const EffectMenuItem& item);
    // "Register formats": the window that registers file types with the desktop.
    void ShowRegisterFormatsWindow();
    // "From Palette": the palette window for the shown picture (once the tool windows exist).
    void ShowPaletteWindow();
    // "From Custom Palette" (with Floyd-Steinberg when `dither`): asks for a palette file and
    // maps the picture onto it, or says "Invalid Palette File" and changes nothing.
    void ConvertToPaletteFile(bool dither);
    // "Resize Image" and "Resize Canvas": their windows for the shown picture; OK runs the
    // resize with undo.
    void ShowResizeWindow();
    void ShowResizeCanvasWindow();
    // "Replace Pixel": its window; OK replaces the colour with undo and marks the picture
    // modified.
    void ShowReplacePixelWindow();
    // Ctrl and a click on the selection frame: the window that sets the frame's size.
    void ShowSelectorWindow();
    // Asks "Save changes before closing?" when the picture was modified: Yes runs Save As, No
    // lets the change go, Cancel (and Escape) keeps it. True when the caller may go on (the
    // picture was saved, the change let go, or nothing was modified); false stops the open,
    // step or close that asked.
    bool AskSaveChanges();
    // Asks the file name for Save As; tests replace it to answer without a dialog.
    void SetSaveNameProvider(std::function<QString()> provider) {
        saveNameProvider_ = std::move(provider);
    }
    // Fits a freshly opened picture: 100 % when it fits the view, else the largest step that
    // fits (never above 100 %).
    void AdjustZoom();
    // Shows the picture at exactly the size that fits the view.
    void ZoomFit();

    bool FitToScreen() const { return fitToScreen_; }
    int ZoomStep() const { return zoomStep_; }

    // The zoom ladder: one step up or down (fit mode stays as it is), and back to 100 %.
    void ZoomIn();
    void ZoomOut();
    void Zoom100();
    // "Fit to Screen" (F): fits first when fit mode was off, then toggles fit mode.
    void ToggleFitToScreen();
    // Full screen (F11, a double click on the view, Esc to leave): the title panel, the
    // toolbar and the status panel give their room to the view.
    void GoFullscreen();
    void LeaveFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    // "Antialiasing on Zoom" (Ctrl+A): enlarged pictures are smoothed too.
    void ToggleAntialiasingOnZoom();
    bool AntialiasingOnZoom() const { return antialiasingItem_->isChecked(); }
    // "Statusbar" and "Toolbar": show or hide their panels; showing the toolbar hides the grid.
    void ToggleStatusBar();
    void ToggleToolbar();

    // "Show Color Information": the pixel panel that follows the pointer (F4 freezes it).
    void TogglePixelInfo();
    class PixelInfoPanel* PixelInfo() const {
        return pixelInfo_;
    }
    // "Show Selector": the selection frame in the middle of the view.
    void ShowSelector();
    // "Crop Selection" (Shift+X): the picture becomes what the frame holds; undo brings it back.
    void CropSelectionToFrame();
    // "Next Frame" / "Previous Frame" of an animation: the animation stops on the frame shown.
    void NextFrame();
    void PreviousFrame();
    // Esc: leaves full screen and hides the selection frame.
    void EscapePressed();

    // The settings file: read when the window is made, written when it closes.
    const ViewerSettings& Settings() const { return settings_; }
    const QString& SettingsPath() const { return settingsPath_; }
    // The colour theme by its code ("SM", "HD_BL", ...); an unknown code becomes "SM".
    void SetTheme(const QString& code);
    // A program of the user's in "Open with" and "Open as BMP with".
    void AddCustomProgram(const QString& program);
    // "Add Program": asks for a program file; tests replace the question.
    void AddProgramFromDialog();
    void SetProgramProvider(std::function<QString()> provider) {
        programProvider_ = std::move(provider);
    }
    // "Associated Program" / "Associated Editor" and the user's programs, given the shown file
    // or (as BMP) a temporary bitmap of the picture.
    void OpenWithAssociated(bool editor, bool asBmp);
    void OpenWithCustom(int index, bool asBmp);
    // "Download images from Webpage": its window, with the settings' timeout and cap.
    void ShowWebDownloadWindow();
    // "Download Plugins" and "About": their windows, set up from the settings.
    void ShowPluginsWindow();
    void ShowAboutWindow();

    // "Copy to Clipboard" (Ctrl+C) and "Paste from Clipboard" (Ctrl+V); a paste over a shown
    // picture can be undone.
    void CopyToClipboard();
    void PasteFromClipboard();
    // "Count used colors": the number of different colours, alpha ignored, in a message box.
    void ShowColourCount();
    std::size_t ColourCount();
    // "Print Image" (Ctrl+P): the print dialog, then the print. PrintPicture prints the shown
    // picture on `printer` (landscape when wider than high, as large as fits inside 100-dot
    // margins, centred); false when nothing was printed.
    void PrintImage();
    bool PrintPicture(class QPrinter& printer);
    // "Desktop Screenshot": the window steps aside while the primary screen is copied.
    void DesktopScreenshot();
    // "Scan Image": a scanner, its mode and resolution, then the scan with progress and
    // Cancel; the picture replaces the shown one, keeping its file name.
    void ScanImage();
    // "Website Screenshot" (Chromium, or the screenshot service when one is set) and
    // "Youtube Screenshot" (through the program's web site): the address asked for, then the
    // picture, or a message.
    void WebsiteScreenshot();
    void VideoScreenshot();
    // "Create Screen Saver": the runtime program from the web site, checked against the
    // digest in the settings, then a .scr file of it with the picture appended.
    void CreateScreenSaver();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildTitlePanel();
    void BuildToolbar();
    void BuildStatusPanel();
    QToolButton* AddButton(QWidget* panel, const QString& objectName, const QString& hint,
                           ButtonPicture picture);
    // Registers a button whose picture follows the theme, and draws it.
    QToolButton* Themed(QToolButton* button, ButtonPicture picture);
    void BuildSettingsMenus();
    void BuildPluginMenus();
    void LoadSettings();
    // False (after telling the user) when the file could not be written.
    bool SaveSettings();
    void ApplyTheme();
    // The shown file, or a new temporary bitmap of the picture; empty when there is none.
    QString FileForOtherProgram(bool asBmp);
    // A button at the end of the toolbar, drawn with `picture`.
    QToolButton* AddToolbarButton(const char* objectName, const char* hint, ButtonPicture picture);
    // Runs an open, showing a raised error in the application's error box; false on any
    // failure (then the caller's follow-up steps do not run).
    bool GuardedOpen(const QString& fileName, bool report);
    void ToggleMaximised();
    void RefreshPicture();
    void RefreshStatus();
    void DoZoom(int step);
    void BuildEffects();
    void BuildBrowser();
    void BuildViewControls();
    void BuildViewSettings();
    // A ticked item of `menu` whose tick is set by `click` alone.
    QAction* AddTickItem(QMenu* menu, const char* objectName, const QString& caption, bool ticked,
                         void (MainWindow::*click)());
    void StepAnimationFrame(int delta);
    void BuildPictureTools();
    void BuildRegistrationMenu();
    void BuildDownloads();
    void BuildCaptureTools();
    void ShowWebCapture(struct WebCapture capture);
    // "Convert video": the four converters between animated GIF, frame files and AVI.
    void BuildVideoMenu();
    // Shows the picture at `scale`, resampled by the rule of the zoom: hard pixels when
    // enlarging unless antialiasing is on, smooth when shrinking.
    void ApplyViewScale(double scale);
    // After the window's size or its panels changed: the grid takes the right half, and the
    // file name in the status panel is shortened to the room it has.
    void ArrangePanels();
    void ShowStatusCaption();
    // The pointer near the view's right edge drags the split between view and grid.
    bool SplitDrag(QMouseEvent* event);
    // The mouse wheel over the view: zoom, or with Ctrl scroll.
    bool ViewWheel(QWheelEvent* event);
    // After an open by the user or the command line: the folder list follows the file.
    void ListFolderOf(const QString& fileName);
    void UndoChanged(bool canUndo);
    // The palette items of the Effects menu; false for every other item.
    bool PaletteMenuClick(const EffectMenuItem& item);
    // "Replace Pixel" in the main menu and the selection frame's Ctrl+click.
    void BuildResizeTools();
    // "Resize Image" and "Resize Canvas"; false for every other item.
    bool ResizeMenuClick(const EffectMenuItem& item);

    OpenPipeline pipeline_;
    EffectController effects_{pipeline_};
    QStringList arguments_;
    bool openAtStart_ = false;
    bool shownOnce_ = false;
    bool fitToScreen_ = false;
    bool filterBuilt_ = false;
    QString openFilter_;
    std::function<QString()> saveNameProvider_;
    int zoomStep_ = 9;

    TitlePanel* titlePanel_ = nullptr;
    QWidget* toolbar_ = nullptr;
    ImageView* view_ = nullptr;
    QWidget* statusPanel_ = nullptr;
    QLabel* statusCaption_ = nullptr;
    QLabel* resolutionLabel_ = nullptr;
    QLabel* formatLabel_ = nullptr;
    QToolButton* saveAsButton_ = nullptr;
    QToolButton* openButton_ = nullptr;
    QToolButton* effectsButton_ = nullptr;
    QToolButton* undoButton_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QMenu* effectsMenu_ = nullptr;
    QMenu* mainMenu_ = nullptr;
    QMenu* convertVideoMenu_ = nullptr;
    QAction* filtersItem_ = nullptr;
    QAction* replacePixelItem_ = nullptr;
    QAction* browseImagesItem_ = nullptr;
    class FolderBrowser* browser_ = nullptr;
    class QSplitter* split_ = nullptr;
    int splitDragOffset_ = -1;  // while the split is dragged from the view: pointer to edge
    class ValueDialog* valueDialog_ = nullptr;
    QTimer* busyTimer_ = nullptr;
    bool busyCursor_ = false;
    bool fullscreen_ = false;
    bool statusWasVisible_ = true;
    bool toolbarWasVisible_ = true;
    QAction* fitToScreenItem_ = nullptr;
    QAction* fullScreenItem_ = nullptr;
    QAction* antialiasingItem_ = nullptr;
    QAction* viewMenuAntialiasingItem_ = nullptr;
    QAction* statusBarItem_ = nullptr;
    QAction* toolbarItem_ = nullptr;
    QAction* pixelInfoItem_ = nullptr;
    class PixelInfoPanel* pixelInfo_ = nullptr;
    QMenu* viewMenu_ = nullptr;

    ViewerSettings settings_;
    QString settingsPath_;
    std::function<QString()> programProvider_;
    std::vector<std::pair<QToolButton*, ButtonPicture>> themedButtons_;
    class QActionGroup* themeItems_ = nullptr;
    QAction* websiteItem_ = nullptr;
    QAction* freeImagesItem_ = nullptr;
    QMenu* openWithMenu_ = nullptr;
    QMenu* openAsBmpMenu_ = nullptr;
    QAction* openWithAdd_ = nullptr;  // the separator above "Add Program": added items go before
    QAction* openAsBmpAdd_ = nullptr;
    ConversionTools* conversions_ = nullptr;
};
