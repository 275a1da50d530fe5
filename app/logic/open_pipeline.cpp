/*
 * Turns a named file into the shown picture by trying decoders in a fixed order, stopping at the
 * first that yields kReadOk. The order is the GIF codec for .gif names, the direct JPEG loader,
 * the reader dispatch (possibly already run on another thread by Prefetch), then each external
 * stage for the extension. Each success ends in ShowBitmap or ShowFrame, which replace bitmap_,
 * bump pictureSerial_ and emit PictureChanged; ShowDetails or ClearImage then set the status texts
 * and emit StatusChanged. Animated GIFs keep their frames and a compositing canvas, and the timer
 * advances them through ShowNextFrame until StopAnimation discards both. Prefetch and
 * TakePrefetched share prefetchName_ and the future, so one background read serves at most one
 * later open of that name.
 */
#include "app/logic/open_pipeline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "app/logic/external_stages.h"
#include "app/logic/jpeg_stages.h"
#include "core/file_names.h"
#include "core/qfile.h"
#include "readers/read_image.h"

namespace {

// Archives and programs are never pictures, whatever is inside them.
bool IsRefusedExtension(const std::string& lowerExtension) {
    // The extension arrives lowered and with its dot, so "pack.ZIP" becomes ".zip" and is refused.
    for (const char* refused : {".exe", ".dll", ".zip", ".rar", ".tar", ".gz", ".7z", ".com"})
        if (lowerExtension == refused) return true;
    return false;
}

// Keeps only the last path component, so "pics/a.png" gives "a.png" and messages never show the
// folder.
QString NameWithoutFolder(const QString& fileName) {
    return QFileInfo(fileName).fileName();
}

// Copies a raster into the display bitmap, reusing its buffer when the size is unchanged.
void CopyIntoBitmap(const TQBitmap& raster, TBitmap32& bitmap) {
    // The copy length comes from the resized bitmap's own pixel count, so a zero-sized raster
    // copies nothing.
    bitmap.SetSize(raster.Width(), raster.Height());
    if (bitmap.PixelCount() > 0)
        std::memcpy(bitmap.Bits(), raster.Bits(), bitmap.PixelCount() * sizeof(TPixel));
}

}  // namespace

// The timer is started only by OpenGif, for a picture with two or more frames and a nonzero first
// delay.
OpenPipeline::OpenPipeline(QObject* parent) : QObject(parent) {
    animationTimer_.setObjectName("AnimationTimer");
    connect(&animationTimer_, &QTimer::timeout, this, &OpenPipeline::ShowNextFrame);
}

OpenPipeline::~OpenPipeline() = default;

// The code is handed to ReadResultMessage unchanged; ErrorMessage passes -1 to get the prefix it
// extends.
QString OpenPipeline::FailureMessage(int code, const QString& fileName) {
    return QString::fromStdString(ReadResultMessage(code, fileName.toStdString()));
}

QString OpenPipeline::ErrorMessage(const std::exception& error, const QString& fileName) {
    const QString failed = FailureMessage(-1, fileName);
    // Out-of-memory and short-read errors get a fixed suffix. A runtime_error's own text is shown
    // whole, since OpenGif's already names the file. Any other exception gets the prefix plus its
    // what().
    if (dynamic_cast<const std::bad_alloc*>(&error)) return failed + ": out of memory";
    if (dynamic_cast<const TQFileReadError*>(&error)) return failed + ": the data ends too soon";
    if (dynamic_cast<const std::runtime_error*>(&error))
        return QString::fromStdString(error.what());
    return failed + ": " + QString::fromStdString(error.what());
}

bool OpenPipeline::OpenImage(const QString& fileName, bool report) {
    const std::string file = fileName.toStdString();
    const QString name = NameWithoutFolder(fileName);
    if (!FileExists(file)) {
        if (report) ClearImage("File \"" + name + "\" does not exist");
        return false;
    }
    // ExtractFileExt keeps the dot, so "photo.Gif" gives ".gif" and "GIF"; a name without an
    // extension gives two empty strings.
    const std::string lowerExtension = LowerCase(ExtractFileExt(file));
    const std::string upperExtension =
        lowerExtension.empty() ? std::string() : UpperCase(lowerExtension.substr(1));
    const bool refused = IsRefusedExtension(lowerExtension);
    // With report false a refused file returns before anything is touched, leaving the current
    // picture, animation and undo copy in place.
    if (refused && !report) return false;
    // A running animation is dismantled before any decoder runs, so a new GIF's timer and canvas
    // never meet the old ones; clearUndo_ may be unset, hence the check.
    StopAnimation();
    if (clearUndo_) clearUndo_();
    modified_ = false;
    if (refused) {
        ClearImage("File \"" + name + "\" is not an image");
        return false;
    }

    bool opened = false;
    // OpenGif either shows the picture or raises, and the exception passes through OpenImage to
    // its caller.
    if (upperExtension == "GIF") {
        opened = OpenGif(file);
    }
    if (!opened) {
        TBitmap32 bitmap;
        // The loader receives the upper-case extension and decides itself whether the name is its
        // own; any result other than kReadOk falls through.
        if (LoadJpegDirect(file, upperExtension, bitmap) == kReadOk) {
            decodedBy_ = "JPEG";
            ShowBitmap(std::move(bitmap));
            opened = true;
        }
    }
    // Stays kReadCannotOpen unless the reader dispatch runs, and is what a final failure reports.
    ReadResult readerResult = kReadCannotOpen;
    if (!opened) {
        TQBitmap raster;
        ReadDetails details;
        readerResult = TakePrefetched(fileName, raster, details);
        if (readerResult == kReadOk) {
            decodedBy_ = ReadRouteName(details.route);
            ShowBitmap(QBitmapToBitmap32(std::move(raster)));
            opened = true;
        }
    }
    if (!opened) {
        // Each stage gets a fresh bitmap; the first that succeeds names the decoder and the break
        // skips the rest.
        for (const NamedStage& stage : ExternalChain(lowerExtension)) {
            TBitmap32 bitmap;
            if (stage.run(file, bitmap) == kReadOk) {
                decodedBy_ = stage.name;
                ShowBitmap(std::move(bitmap));
                opened = true;
                break;
            }
        }
    }
    if (!opened) {
        // The external stages only ever say "can't be opened"; the reader dispatch knows more.
        if (report) ClearImage(FailureMessage(readerResult, fileName));
        return false;
    }
    // Runs after ShowBitmap so the resolution text measures the new picture and IsAnimated
    // reflects the new animation.
    ShowDetails(fileName, QString::fromStdString(upperExtension));
    return true;
}

void OpenPipeline::Prefetch(const QString& fileName) {
    const std::string file = fileName.toStdString();
    const std::string extension = UpperCase(ExtractFileExt(file));
    // GIF and JPEG names take their codecs' roads, which come before the reader dispatch.
    for (const char* own : {".GIF", ".JPE", ".JPG", ".JPEG", ".JFIF", ".JFI"})
        if (extension == own) return;
    // A second Prefetch replaces the future; releasing an unconsumed std::async future waits for
    // its read to finish.
    prefetchName_ = fileName;
    // The lambda captures the std::string by value, so the thread needs nothing of the caller's
    // QString; picture, details and result travel back in one PrefetchedRead.
    prefetch_ = std::async(std::launch::async, [file] {
        PrefetchedRead read;
        read.result = ReadImage(file, "", read.raster, &read.details);
        return read;
    });
}

// The reader dispatch's result for `fileName`: the one decoded ahead when it is for this file
// (a reader's exception arrives here as if raised now), else a fresh read.
ReadResult OpenPipeline::TakePrefetched(const QString& fileName, TQBitmap& raster,
                                        ReadDetails& details) {
    // prefetchName_ is cleared before get, which leaves the future invalid, so another open of the
    // same name does a fresh read; get rethrows any exception the reader raised on the other
    // thread.
    if (prefetch_.valid() && prefetchName_ == fileName) {
        prefetchName_.clear();
        PrefetchedRead read = prefetch_.get();
        raster = std::move(read.raster);
        details = read.details;
        return read.result;
    }
    return ReadImage(fileName.toStdString(), "", raster, &details);
}

// GIF goes to the GIF codec; a file it rejects raises an error the caller shows. Animations
// keep their frames and start the animation timer with the first frame's delay.
bool OpenPipeline::OpenGif(const std::string& fileName) {
    TQFile file(fileName, "r");
    auto animation = DecodeGif(file.Data(), std::size_t(file.Size()));
    if (!animation)
        throw std::runtime_error("Image \"" + ExtractFileName(fileName) +
                                 "\" is not a valid GIF file");
    decodedBy_ = "GIF";
    // The decoded animation moves to the heap and the canvas is built from it; StopAnimation
    // releases canvas_ before animation_.
    auto decoded = std::make_unique<GifAnimation>(std::move(*animation));
    auto canvas = std::make_unique<GifCanvas>(*decoded);
    // A single frame is composed once and shown as a still picture; animation_ stays null, so
    // IsAnimated is false and FrameCount is 0.
    if (decoded->frames.size() < 2) {
        CopyIntoBitmap(canvas->Compose(0), bitmap_);
        ++pictureSerial_;
        emit PictureChanged();
        return true;
    }
    animation_ = std::move(decoded);
    canvas_ = std::move(canvas);
    frameIndex_ = 0;
    ShowFrame(0);
    // GIF delays are in hundredths of a second, so a delay of 5 gives a 50 ms interval.
    const int interval = 10 * animation_->frames.front().delay;
    // A delay of 0 stops the animation on that frame.
    if (interval > 0) animationTimer_.start(interval);
    return true;
}

int OpenPipeline::FrameCount() const {
    return animation_ ? int(animation_->frames.size()) : 0;
}

void OpenPipeline::ShowFrame(int index) {
    CopyIntoBitmap(canvas_->Compose(index), bitmap_);
    ++pictureSerial_;
    emit PictureChanged();
}

// Each frame stays on screen for its own delay; one whose delay is 0 ends the animation there.
void OpenPipeline::ShowNextFrame() {
    // Guards a tick that arrives after StopAnimation has dropped the animation.
    if (!animation_) {
        animationTimer_.stop();
        return;
    }
    // Wraps round: with 4 frames, index 3 goes to 0.
    frameIndex_ = (frameIndex_ + 1) % FrameCount();
    ShowFrame(frameIndex_);
    // The interval comes from the frame just shown, so each frame stays for its own delay.
    const int interval = 10 * animation_->frames[std::size_t(frameIndex_)].delay;
    if (interval > 0)
        animationTimer_.setInterval(interval);
    else
        animationTimer_.stop();
}

bool OpenPipeline::StepFrame(int delta) {
    if (!animation_) return false;
    animationTimer_.stop();
    const int count = FrameCount();
    // The double modulo keeps a negative step in range: with 4 frames, index 0 and delta -1 give
    // (-1 % 4 + 4) % 4 = 3.
    frameIndex_ = ((frameIndex_ + delta) % count + count) % count;
    ShowFrame(frameIndex_);
    return true;
}

// The timer stops first so no tick reaches a half-released animation.
void OpenPipeline::StopAnimation() {
    animationTimer_.stop();
    canvas_.reset();
    animation_.reset();
    frameIndex_ = 0;
}

void OpenPipeline::ShowBitmap(TBitmap32 bitmap) {
    bitmap_ = std::move(bitmap);
    ++pictureSerial_;
    emit PictureChanged();
}

// Unlike ShowBitmap it also refreshes the resolution text and emits StatusChanged, for an edit
// that changes the size.
void OpenPipeline::ReplacePicture(TBitmap32 bitmap) {
    ShowBitmap(std::move(bitmap));
    UpdateZoomStatus();
    emit StatusChanged();
}

// With asNewPicture, ShowDetails gets the program's folder with a trailing slash, whose file name
// part is empty, so the caption shows no name; ShowDetails also enables saving and emits
// StatusChanged.
void OpenPipeline::ShowCapturedPicture(TBitmap32 bitmap, bool asNewPicture) {
    StopAnimation();
    ShowBitmap(std::move(bitmap));
    modified_ = true;
    if (asNewPicture) {
        ShowDetails(QCoreApplication::applicationDirPath() + "/", "BMP");
        return;
    }
    UpdateZoomStatus();
    saveAsEnabled_ = true;
    emit StatusChanged();
}

void OpenPipeline::ShowDetails(const QString& fileName, const QString& upperExtension) {
    currentFile_ = fileName;
    statusIsError_ = false;
    statusText_ = NameWithoutFolder(fileName);
    UpdateZoomStatus();
    // For example "PNG Image", or "GIF Animation" while an animation is kept.
    formatText_ = upperExtension + (IsAnimated() ? " Animation" : " Image");
    saveAsEnabled_ = true;
    emit StatusChanged();
}

void OpenPipeline::UpdateZoomStatus() {
    // A 640x480 picture at scale 1.5 gives "640x480, 150%"; nearbyint turns 33.3 into 33.
    resolutionText_ = QString::asprintf("%dx%d, %d%%", bitmap_.Width(), bitmap_.Height(),
                                        int(std::nearbyint(viewScale_ * 100.0)));
}

// The bitmap keeps its size and is filled black; HasPicture turns false until the next successful
// open.
void OpenPipeline::ClearImage(const QString& message) {
    bitmap_.Fill(kOpaqueBlack);
    ++pictureSerial_;
    saveAsEnabled_ = false;
    statusIsError_ = true;
    statusText_ = message;
    resolutionText_.clear();
    formatText_.clear();
    currentFile_.clear();
    emit PictureChanged();
    emit StatusChanged();
}
