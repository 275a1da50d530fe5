// Folder browsing in the main window: the list of the current folder's entries, the grid of
// thumbnails with the folder shown under it, stepping through the folder and deleting files.
// Opening a file is the window's: it is reached through the callbacks below.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

#include "app/logic/folder_files.h"
#include "app/logic/thumb_maker.h"

class ThumbnailGrid;

class FolderBrowser : public QWidget {
    Q_OBJECT

  public:
    explicit FolderBrowser(QWidget* parent = nullptr);
    ~FolderBrowser() override;

    // OpenImage of the window (file, report flag); true when the picture now shows it.
    std::function<bool(const QString&, bool)> openImage;
    // AskSaveChanges of the window, asked before Next and Previous; false stops the step.
    std::function<bool()> askSaveChanges;

    FolderFiles& Files() { return files_; }
    ThumbnailGrid* Grid() const { return grid_; }
    ThumbMaker& Maker() { return maker_; }

    // Rebuilds the list for `folder`, selecting the file named `selectedName`.
    void ListFiles(const QString& folder, const QString& selectedName);
    // Fills the grid: the cache first, then thumbnails on worker threads for the rest; the
    // cache is written when all are done.
    void MakeThumbs();
    // "Browse images": shows or hides the grid; `hasPicture` false lists the program's folder.
    void ToggleThumbnailGrid(bool hasPicture);
    bool GridShown() const { return !isHidden(); }

    void NextImage();
    void PrevImage();
    void FirstImage();
    void LastImage();

    // Moves `fileName` to the trash after the question (unless silent), then steps to the
    // next picture; "Failed to delete file" when it could not be removed.
    void DeleteFileNow(const QString& fileName, bool silent);

    void SelectCell(int index);
    void OpenFolderCell(int index);
    void DeleteGridEntry(int index);

  private:
    void Step(StepDirection direction);
    bool AskDelete(const QString& path);

    FolderFiles files_;
    ThumbMaker maker_{files_};
    ThumbnailGrid* grid_ = nullptr;
    QLabel* folderLabel_ = nullptr;
};

// True when the file was moved to the trash or is gone anyway.
bool MoveFileToTrash(const QString& path);
