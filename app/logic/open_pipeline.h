// OpenPipeline: the one road by which a file the user names becomes the picture in the view.
// It tries the GIF codec, the JPEG codec, the reader dispatch and the external stages in turn,
// keeps the picture, the animation and the status texts, and reports failures with the
// program's messages. The main window shows what it holds; tests and kezconv drive it alone.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <exception>
#include <functional>
#include <future>
#include <memory>

#include "core/bitmap32.h"
#include "readers/general/gif_decoder.h"
#include "readers/read_image.h"
#include "readers/read_result.h"

class OpenPipeline : public QObject {
    Q_OBJECT

  public:
    explicit OpenPipeline(QObject* parent = nullptr);
    ~OpenPipeline() override;

    // Opens `fileName`; true when the picture now shows it. With `report` false a file that
    // does not open (missing, refused or undecodable) leaves picture and status as they were,
    // so that stepping through a folder passes over it. Exceptions raised by a reader (out of
    // memory, a damaged stream) and a GIF the codec rejects propagate to the caller, which
    // shows them.
    bool OpenImage(const QString& fileName, bool report);

    // Starts decoding `fileName` with the reader dispatch on another thread, so that the work
    // overlaps the window's set-up; the next OpenImage of the same name takes the result.
    void Prefetch(const QString& fileName);

    // Status after a successful load: file name, "%dx%d, %d%%" and the format.
    void ShowDetails(const QString& fileName, const QString& upperExtension);
    // Status and picture after a failed load: black picture, message in red.
    void ClearImage(const QString& message);

    // The message for a failure code, naming the file without its folder.
    static QString FailureMessage(int code, const QString& fileName);
    // The message for an error raised while opening `fileName`.
    static QString ErrorMessage(const std::exception& error, const QString& fileName);

    const TBitmap32& Bitmap() const { return bitmap_; }
    TBitmap32& Bitmap() { return bitmap_; }
    bool HasPicture() const { return saveAsEnabled_; }
    const QString& CurrentFile() const { return currentFile_; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    bool IsAnimated() const { return animation_ != nullptr; }
    int FrameIndex() const { return frameIndex_; }
    int FrameCount() const;
    QTimer& AnimationTimer() { return animationTimer_; }
    // Which decoder produced the picture ("GIF", "JPEG", "reader", "general formats", ...).
    const QString& DecodedBy() const { return decodedBy_; }

    // Status texts: the status panel's caption, the resolution and the format.
    const QString& StatusText() const { return statusText_; }
    bool StatusIsError() const { return statusIsError_; }
    const QString& ResolutionText() const { return resolutionText_; }
    const QString& FormatText() const { return formatText_; }

    // The view's scale, shown in the resolution text; the window keeps it current.
    void SetViewScale(double scale) { viewScale_ = scale; }
    double ViewScale() const { return viewScale_; }
    // The resolution text as the zoom status shows it: "%dx%d, %d%%" for the current picture and
    // scale.
    void UpdateZoomStatus();

    // Called whenever an open discards the undo copy.
    void SetClearUndo(std::function<void()> clearUndo) { clearUndo_ = std::move(clearUndo); }
    // Discards the undo copy (after a save, for instance).
    void ClearUndo() {
        if (clearUndo_) clearUndo_();
    }

    // A picture that came from no file (a screenshot, a scan, the clipboard): a playing
    // animation ends, the picture is shown as modified and can be saved. With `asNewPicture`
    // the current file becomes the program's folder (so no name is shown) and the format
    // "BMP Image"; without, file and format stay and only the resolution follows.
    void ShowCapturedPicture(TBitmap32 bitmap, bool asNewPicture);

    // Puts an edited picture (an effect's result, the undo copy) in place of the shown one;
    // the resolution text follows its size.
    void ReplacePicture(TBitmap32 bitmap);
    // Changes whenever another picture is shown, so work started on one can tell it is stale.
    std::uint64_t PictureSerial() const { return pictureSerial_; }

    // Shows the next frame of the animation (the animation timer's tick).
    void ShowNextFrame();
    // "Next Frame" / "Previous Frame": stops the animation timer until the next open and shows
    // the frame `delta` away, wrapping round. False (and nothing done) for a still picture.
    bool StepFrame(int delta);

  signals:
    void PictureChanged();
    void StatusChanged();

  private:
    struct PrefetchedRead {
        ReadResult result = kReadCannotOpen;
        TQBitmap raster;
        ReadDetails details;
    };
    ReadResult TakePrefetched(const QString& fileName, TQBitmap& raster, ReadDetails& details);
    bool OpenGif(const std::string& fileName);
    void ShowFrame(int index);
    void StopAnimation();
    void ShowBitmap(TBitmap32 bitmap);

    TBitmap32 bitmap_;
    QString currentFile_;
    bool modified_ = false;
    bool saveAsEnabled_ = false;
    QString decodedBy_;
    QString statusText_;
    bool statusIsError_ = false;
    QString resolutionText_;
    QString formatText_;
    double viewScale_ = 1.0;
    std::uint64_t pictureSerial_ = 0;
    std::function<void()> clearUndo_;

    std::unique_ptr<GifAnimation> animation_;
    std::unique_ptr<GifCanvas> canvas_;
    int frameIndex_ = 0;
    QTimer animationTimer_;
    QString prefetchName_;
    std::future<PrefetchedRead> prefetch_;
};
