// Making the grid's thumbnails on worker threads, at most one per core: each file of state 5
// is decoded with the reader dispatch and turned into a 100 x 80 JPEG. Results are put into
// the list on the GUI thread, the entries the grid shows first.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <vector>

class FolderFiles;

class ThumbMaker : public QObject {
    Q_OBJECT

  public:
    // `files` must outlive the maker; it is only touched on the thread the maker lives in.
    explicit ThumbMaker(FolderFiles& files, QObject* parent = nullptr);
    ~ThumbMaker() override;

    // Starts making a thumbnail for every entry of state 5: those from `firstVisible` to
    // `lastVisible` first, then the rest, each group in list order. Work still pending from an
    // earlier start is dropped. A file that does not decode, or whose reader throws, keeps
    // state 5. Finished follows once every entry is done, also when there was nothing to do.
    // When the list is rebuilt (ListFiles) before the run ends, the run is dropped: nothing
    // more is delivered and no Finished follows.
    void Start(int firstVisible = 0, int lastVisible = -1);
    // Drops what has not been delivered yet; no Finished follows.
    void Cancel();
    bool Busy() const { return pending_ > 0; }
    // Blocks until the threads are idle (closing the window); results not yet delivered are
    // still delivered by the event loop.
    void WaitForThreads() { pool_.waitForDone(); }

    // Decodes one file and returns its thumbnail, or nothing when it does not decode.
    // Exceptions of the readers are caught here. Safe to call on any thread.
    static std::vector<std::uint8_t> MakeThumbnail(const QString& path);

  signals:
    // Entry `index` now holds its thumbnail (state 6); the grid repaints that cell.
    void ThumbnailMade(int index);
    // Every entry of the last Start has been tried; the window then writes the cache.
    void Finished();

  private:
    void Deliver(std::uint64_t generation, int index, const QString& path,
                 std::vector<std::uint8_t> jpeg);

    FolderFiles& files_;
    QThreadPool pool_;
    std::uint64_t generation_ = 0;  // changes with every Start and Cancel
    std::uint64_t listing_ = 0;     // the list's Listing() at Start
    int pending_ = 0;
};
