#include "app/logic/thumb_maker.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app/logic/folder_files.h"
#include "core/qbitmap.h"
#include "readers/read_image.h"
#include "writers/standard/jpeg_thumbnail.h"

ThumbMaker::ThumbMaker(FolderFiles& files, QObject* parent) : QObject(parent), files_(files) {
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

ThumbMaker::~ThumbMaker() {
    Cancel();
    pool_.waitForDone();
}

std::vector<std::uint8_t> ThumbMaker::MakeThumbnail(const QString& path) {
    try {
        TQBitmap raster;
        if (ReadImage(path.toStdString(), "", raster) != kReadOk) return {};
        return MakeJpegThumbnail(raster, kThumbWidth, kThumbHeight);
    } catch (const std::exception&) {
        // A damaged file or one too large for memory: it keeps the file icon.
        return {};
    }
}

void ThumbMaker::Start(int firstVisible, int lastVisible) {
    Cancel();
    listing_ = files_.Listing();
    const std::uint64_t generation = generation_;
    std::vector<int> order;
    for (int i = std::max(0, firstVisible); i <= lastVisible && i < files_.Count(); ++i)
        if (files_.Entry(i).state == kThumbNone) order.push_back(i);
    for (int i = 0; i < files_.Count(); ++i)
        if ((i < firstVisible || i > lastVisible) && files_.Entry(i).state == kThumbNone)
            order.push_back(i);
    pending_ = int(order.size());
    if (order.empty()) {
        // Queued like every other result, so that a caller connecting after Start sees it.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == generation_) emit Finished();
            },
            Qt::QueuedConnection);
        return;
    }
    for (const int index : order) {
        const QString path = files_.Entry(index).path;
        pool_.start([this, generation, index, path] {
            std::vector<std::uint8_t> jpeg = MakeThumbnail(path);
            QMetaObject::invokeMethod(
                this,
                [this, generation, index, path, jpeg = std::move(jpeg)]() mutable {
                    Deliver(generation, index, path, std::move(jpeg));
                },
                Qt::QueuedConnection);
        });
    }
}

void ThumbMaker::Cancel() {
    ++generation_;
    pending_ = 0;
    pool_.clear();
}

void ThumbMaker::Deliver(std::uint64_t generation, int index, const QString& path,
                         std::vector<std::uint8_t> jpeg) {
    if (generation != generation_) return;
    // The folder was listed again: nothing of this run belongs to the new list.
    if (files_.Listing() != listing_) {
        Cancel();
        return;
    }
    // An entry removed meanwhile moves the later ones down: the path finds them again.
    if (index >= files_.Count() || files_.Entry(index).path != path)
        index = files_.IndexOfPath(path);
    if (index >= 0 && !jpeg.empty() && files_.Entry(index).state == kThumbNone) {
        files_.SetThumbnail(index, std::move(jpeg));
        emit ThumbnailMade(index);
    }
    if (--pending_ == 0) emit Finished();
}
