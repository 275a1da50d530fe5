// The entries of the browsed folder (FolderFiles): the ".." entry, the subfolders and every
// file, each with its thumbnail state and, once made, its thumbnail as JPEG bytes. Stepping to
// the next or previous picture and the grid's cell arithmetic live here, so that tests drive
// them without a window.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// What an entry shows in the grid.
enum ThumbState : std::uint8_t {
    kThumbNew = 1,        // just created
    kThumbFolder = 4,     // ".." and the subfolders
    kThumbNone = 5,       // a file without thumbnail (file icon)
    kThumbPresent = 6,    // a thumbnail is held
    kThumbCacheFile = 9,  // a ".tdb" file: never decoded for a thumbnail
};

struct FolderEntry {
    QString path;  // full path; entry 0 is the folder followed by "/.."
    std::uint8_t state = kThumbNew;
    std::vector<std::uint8_t> thumbnail;  // a 100 x 80 JPEG, only in state kThumbPresent
};

enum class StepDirection { Next, Previous, First, Last };

// The grid's cells are square.
constexpr int kGridCellSize = 120;
// The thumbnail's size inside a cell.
constexpr int kThumbWidth = 100;
constexpr int kThumbHeight = 80;

class FolderFiles {
  public:
    // Rebuilds the list: "folder/..", the subfolders that are not hidden, then every file
    // (hidden ones too), both sorted by name with letter case ignored. FolderIndex becomes the
    // index of the file named exactly `selectedName` (letter case counts), else 0.
    void ListFiles(const QString& folder, const QString& selectedName);

    int Count() const { return int(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const FolderEntry& Entry(int index) const { return entries_[std::size_t(index)]; }
    // The folder given to the last ListFiles (without a trailing "/"; empty for the root).
    const QString& Folder() const { return folder_; }
    // The name shown under a cell: the path without its folder ("..", for entry 0).
    QString Caption(int index) const;
    // Changes with every ListFiles, so that work started for one listing can tell that the
    // list it was made for is gone.
    std::uint64_t Listing() const { return listing_; }

    // Index of the entry whose path equals `path` exactly, or -1.
    int IndexOfPath(const QString& path) const;

    // Stores `jpeg` as the entry's thumbnail (state kThumbPresent); ignored for folder
    // entries and ".tdb" files.
    void SetThumbnail(int index, std::vector<std::uint8_t> jpeg);
    // Removes an entry (a deleted or vanished file). FolderIndex and GridSelection keep
    // pointing at the same entries when these lie after the removed one; a removed FolderIndex
    // moves to the entry before it (so that Next goes on where it left off), a removed
    // selection becomes -1.
    bool RemoveEntry(int index);

    int FolderIndex() const { return folderIndex_; }
    void SetFolderIndex(int index) { folderIndex_ = index; }
    int GridSelection() const { return gridSelection_; }
    void SetGridSelection(int index) { gridSelection_ = index; }

    // Next: from FolderIndex + 1 upwards; Previous: from FolderIndex - 1 downwards; First:
    // from 0 upwards; Last: from the last entry downwards. Folders and the thumbnail database
    // are passed over, and files that no longer exist leave the list. With the grid visible
    // the first entry holding a thumbnail becomes FolderIndex and GridSelection and `open` is
    // not called (the window moves the grid's cell there, which opens it). With the grid
    // hidden every file on the way becomes FolderIndex and is tried with `open`, stopping at
    // the first success, so that FolderIndex rests on the last file tried. Returns the entry
    // reached, or -1 when none was.
    int Step(StepDirection direction, bool gridVisible,
             const std::function<bool(const QString&)>& open);

  private:
    void Add(const QString& path, std::uint8_t state);

    std::vector<FolderEntry> entries_;
    QString folder_;
    int folderIndex_ = 0;
    int gridSelection_ = -1;
    std::uint64_t listing_ = 0;
};

struct GridCell {
    int column = 0;
    int row = 0;
};

// Columns that fit a grid `width` pixels wide; at least one, so that a narrow grid still
// shows its entries.
int GridColumns(int width);
// Rows needed for `count` entries in `columns` columns.
int GridRows(int count, int columns);
// The cell showing entry `index`: row = index / columns, column = the remainder.
GridCell IndexToColRow(int index, int columns);
// The entry a cell shows, or -1 for a cell past the last entry.
int ColRowToIndex(GridCell cell, int columns, int count);
