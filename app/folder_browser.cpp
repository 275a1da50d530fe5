/*
 * Holds the folder's file list, the thumbnail grid that shows it and the thumbnail maker that
 * fills it. It routes grid clicks, stepping and deletions between them and the window's callbacks.
 * files_ is the shared state: the grid and the maker both work on it. Each change to the list is
 * therefore followed by grid_->ListChanged(), and the maker is cancelled before the list is
 * rebuilt. MakeThumbs loads the cache, starts the maker on the visible range, and the cache is
 * saved when the maker reports Finished.
 */
#include "app/folder_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QVBoxLayout>

#include "app/logic/thumb_cache.h"
#include "app/thumb_grid.h"
#include "app/title_panel.h"

FolderBrowser::FolderBrowser(QWidget* parent) : QWidget(parent) {
    setObjectName("FolderBrowser");
    // The grid is given files_, so both views of the list read the same entries.
    grid_ = new ThumbnailGrid(files_, this);
    auto* gridStatusPanel = new QWidget(this);
    gridStatusPanel->setObjectName("GridStatusPanel");
    gridStatusPanel->setAttribute(Qt::WA_StyledBackground);
    gridStatusPanel->setFixedHeight(22);
    folderLabel_ = new QLabel(gridStatusPanel);
    folderLabel_->setObjectName("FolderLabel");
    auto* statusLayout = new QHBoxLayout(gridStatusPanel);
    statusLayout->setContentsMargins(8, 0, 0, 0);
    statusLayout->addWidget(folderLabel_, 1);
    // With the grid shown the window's bottom-right corner is here: so is its grip.
    auto* grip = new ResizeGrip(gridStatusPanel);
    grip->setObjectName("GridGrip");
    statusLayout->addWidget(grip, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(grid_, 1);
    layout->addWidget(gridStatusPanel);
    // At least one column of cells beside the view.
    setMinimumWidth(kGridCellSize + 16);

    connect(grid_, &ThumbnailGrid::CellSelected, this, &FolderBrowser::SelectCell);
    connect(grid_, &ThumbnailGrid::CellDoubleClicked, this, &FolderBrowser::OpenFolderCell);
    connect(grid_, &ThumbnailGrid::DeleteRequested, this, &FolderBrowser::DeleteGridEntry);
    connect(&maker_, &ThumbMaker::ThumbnailMade, grid_, &ThumbnailGrid::EntryChanged);
    // Each Finished from the maker writes the cache for the whole list.
    connect(&maker_, &ThumbMaker::Finished, this, [this] { SaveThumbCache(files_); });
    hide();
}

FolderBrowser::~FolderBrowser() {
    // Cancels the maker, then waits for its threads, so no worker still uses files_ while this
    // object is destroyed.
    maker_.Cancel();
    maker_.WaitForThreads();
}

void FolderBrowser::ListFiles(const QString& folder, const QString& selectedName) {
    // Cancelled first, so no thumbnail work runs on entries while the list is replaced.
    maker_.Cancel();
    files_.ListFiles(folder, selectedName);
    grid_->ListChanged();
}

void FolderBrowser::MakeThumbs() {
    // An empty list falls back to the program's own folder.
    if (files_.Empty()) ListFiles(QCoreApplication::applicationDirPath(), QString());
    grid_->ListChanged();
    LoadThumbCache(files_);
    // The maker is started only for the range of entries the grid currently shows.
    const auto [first, last] = grid_->VisibleEntries();
    maker_.Start(first, last);
    // An empty folder string is shown as "/".
    folderLabel_->setText(files_.Folder().isEmpty() ? QString("/") : files_.Folder());
    // The shown picture's cell is the selected one (the ".." cell when none is shown).
    grid_->SelectEntry(files_.FolderIndex());
    files_.SetGridSelection(files_.FolderIndex());
    grid_->setFocus();
}

void FolderBrowser::ToggleThumbnailGrid(bool hasPicture) {
    if (!hasPicture) ListFiles(QCoreApplication::applicationDirPath(), QString());
    // Shows the grid when it is hidden and hides it when it is shown.
    setVisible(isHidden());
    if (GridShown()) MakeThumbs();
}

void FolderBrowser::SelectCell(int index) {
    if (index < 0 || index >= files_.Count()) return;
    files_.SetGridSelection(index);
    // The grid selection and the folder index both follow the clicked cell, so a later step
    // continues from it.
    files_.SetFolderIndex(index);
    grid_->SelectEntry(index);
    // Only entries with a thumbnail open; the zoom is left as it is.
    if (files_.Entry(index).state == kThumbPresent && openImage)
        openImage(files_.Entry(index).path, true);
}

void FolderBrowser::OpenFolderCell(int index) {
    // Only folder entries open. The path is made absolute, which also resolves a ".." entry to the
    // parent folder.
    if (index < 0 || files_.Entry(index).state != kThumbFolder) return;
    ListFiles(QDir(files_.Entry(index).path).absolutePath(), QString());
    MakeThumbs();
}

void FolderBrowser::Step(StepDirection direction) {
    // First and Last do not ask to save changes; only Next and Previous do.
    if ((direction == StepDirection::Next || direction == StepDirection::Previous) &&
        askSaveChanges && !askSaveChanges())
        return;
    const bool gridShown = GridShown();
    // Step tries entries through openImage with the report flag false. Without an openImage
    // callback no entry opens.
    const int reached = files_.Step(direction, gridShown, [this](const QString& path) {
        return openImage && openImage(path, false);
    });
    // With the grid shown the cell moves there, which opens the entry.
    if (gridShown && reached >= 0) {
        SelectCell(reached);
        grid_->setFocus();
    }
}

void FolderBrowser::NextImage() {
    Step(StepDirection::Next);
}
void FolderBrowser::PrevImage() {
    Step(StepDirection::Previous);
}
void FolderBrowser::FirstImage() {
    Step(StepDirection::First);
}
void FolderBrowser::LastImage() {
    Step(StepDirection::Last);
}

bool FolderBrowser::AskDelete(const QString& path) {
    return QMessageBox::question(
               window(), "Kez's Viewer",
               "Are you sure you want to delete file \"" + QFileInfo(path).fileName() + "\" ?",
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MoveFileToTrash(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A path that no longer exists also counts as deleted, so the entry still leaves the list.
    return QFile::moveToTrash(absolute) || !QFileInfo::exists(absolute);
}

void FolderBrowser::DeleteFileNow(const QString& fileName, bool silent) {
    if (fileName.isEmpty()) return;
    if (!silent && !AskDelete(fileName)) return;
    if (!MoveFileToTrash(fileName)) {
        QMessageBox::warning(window(), "Kez's Viewer", "Failed to delete file");
        return;
    }
    // The file leaves the list at once; Next then shows the one that followed it.
    const int index = files_.IndexOfPath(QFileInfo(fileName).absoluteFilePath());
    if (index >= 0) {
        // The folder index is placed on the removed entry first, which gives the following step
        // its starting point.
        files_.SetFolderIndex(index);
        files_.RemoveEntry(index);
        grid_->ListChanged();
    }
    // NextImage asks askSaveChanges first, and it runs even when the file was not found in the
    // list.
    NextImage();
}

void FolderBrowser::DeleteGridEntry(int index) {
    // Folder entries are not files to delete.
    if (index < 0 || index >= files_.Count() || files_.Entry(index).state == kThumbFolder) return;
    const QString path = files_.Entry(index).path;
    if (!AskDelete(path)) return;
    if (!MoveFileToTrash(path)) {
        QMessageBox::warning(window(), "Kez's Viewer", "Failed to delete file");
        return;
    }
    // Unlike DeleteFileNow, no step follows. The grid reselects whatever GridSelection holds after
    // the removal.
    files_.RemoveEntry(index);
    grid_->ListChanged();
    grid_->SelectEntry(files_.GridSelection());
}
