#include "app/logic/folder_files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

void FolderFiles::Add(const QString& path, std::uint8_t state) {
    FolderEntry entry;
    entry.path = path;
    entry.state = state;
    entries_.push_back(std::move(entry));
}

void FolderFiles::ListFiles(const QString& folder, const QString& selectedName) {
    entries_.clear();
    folderIndex_ = 0;
    ++listing_;
    // Paths are joined with "/", so a trailing one is dropped; the root becomes "" and its
    // entries "/..", "/bin" and so on.
    folder_ = folder;
    while (folder_.endsWith(QLatin1Char('/'))) folder_.chop(1);
    const QString prefix = folder_ + QLatin1Char('/');
    Add(prefix + QStringLiteral(".."), kThumbFolder);

    const QDir dir(folder_.isEmpty() ? QStringLiteral("/") : folder_);
    // Hidden subfolders stay out of the list; hidden files are listed. Sockets, pipes and
    // devices are not files the browser could show (reading a pipe would block). Both are in
    // name order, ignoring letter case, whatever order the file system keeps.
    constexpr QDir::SortFlags kByName = QDir::Name | QDir::IgnoreCase;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, kByName))
        Add(prefix + name, kThumbFolder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, kByName)) {
        const bool cacheFile = name.toLower().endsWith(QStringLiteral(".tdb"));
        Add(prefix + name, cacheFile ? kThumbCacheFile : kThumbNone);
        if (name == selectedName) folderIndex_ = Count() - 1;
    }
}

QString FolderFiles::Caption(int index) const {
    const QString& path = Entry(index).path;
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

int FolderFiles::IndexOfPath(const QString& path) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[std::size_t(i)].path == path) return i;
    return -1;
}

void FolderFiles::SetThumbnail(int index, std::vector<std::uint8_t> jpeg) {
    if (index < 0 || index >= Count()) return;
    FolderEntry& entry = entries_[std::size_t(index)];
    if (entry.state == kThumbFolder || entry.state == kThumbCacheFile) return;
    entry.thumbnail = std::move(jpeg);
    entry.state = kThumbPresent;
}

bool FolderFiles::RemoveEntry(int index) {
    if (index < 0 || index >= Count()) return false;
    entries_.erase(entries_.begin() + index);
    // The shown entry gone, the one before it stands in, so that Next goes on with the entry
    // that followed it.
    if (folderIndex_ >= index && folderIndex_ > 0) --folderIndex_;
    folderIndex_ = std::min(folderIndex_, std::max(0, Count() - 1));
    if (gridSelection_ == index)
        gridSelection_ = -1;
    else if (gridSelection_ > index)
        --gridSelection_;
    return true;
}

int FolderFiles::Step(StepDirection direction, bool gridVisible,
                      const std::function<bool(const QString&)>& open) {
    int index = 0, delta = 1;
    switch (direction) {
        case StepDirection::Next:
            index = folderIndex_ + 1;
            break;
        case StepDirection::Previous:
            index = folderIndex_ - 1;
            delta = -1;
            break;
        case StepDirection::First:
            index = 0;
            break;
        case StepDirection::Last:
            index = Count() - 1;
            delta = -1;
            break;
    }
    for (; index >= 0 && index < Count(); index += delta) {
        const FolderEntry& entry = entries_[std::size_t(index)];
        // Only files that may be pictures are stepped onto: never the folders nor the thumbnail
        // database, and a file that has gone since the listing leaves the list.
        if (entry.state == kThumbFolder || entry.state == kThumbCacheFile) continue;
        if (!QFileInfo::exists(entry.path)) {
            RemoveEntry(index);
            if (delta > 0) --index;
            continue;
        }
        if (gridVisible) {
            if (entries_[std::size_t(index)].state != kThumbPresent) continue;
            folderIndex_ = gridSelection_ = index;
            return index;
        }
        folderIndex_ = index;
        // A copy: opening may show messages whose event loop could rebuild the list.
        const QString path = entries_[std::size_t(index)].path;
        if (open(path)) return index;
    }
    return -1;
}

int GridColumns(int width) {
    return std::max(1, width / kGridCellSize);
}

int GridRows(int count, int columns) {
    columns = std::max(1, columns);
    return (std::max(0, count) + columns - 1) / columns;
}

GridCell IndexToColRow(int index, int columns) {
    columns = std::max(1, columns);
    const int row = index / columns;
    return {index - row * columns, row};
}

int ColRowToIndex(GridCell cell, int columns, int count) {
    if (cell.column < 0 || cell.row < 0 || cell.column >= columns) return -1;
    const int index = cell.column + cell.row * columns;
    return index < count ? index : -1;
}
