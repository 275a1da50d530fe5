/*
 * Keeps one undo copy and runs one effect at a time. Start clones the picture and hands the work
 * to a one-thread pool, which queues Finish back onto the controller's thread. Finish puts the
 * result and the undo copy in place only when there was no error and the picture serial is
 * unchanged. Converter effects run inside the call itself and end in the same Finish. The value
 * dialog holds a preview crop cut from the picture at an offset that mouse panning moves, clamped
 * to the picture.
 */
#include "app/logic/effect_controller.h"

#include <QEventLoop>
#include <QMetaObject>
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "app/logic/converter_effect.h"
#include "app/logic/open_pipeline.h"
#include "ops/effect_table.h"

EffectController::EffectController(OpenPipeline& pipeline, QObject* parent)
    : QObject(parent), pipeline_(pipeline) {
    worker_.setMaxThreadCount(1);
    pipeline_.SetClearUndo([this] { ClearUndo(); });
}

EffectController::~EffectController() {
    // Waits so that a running job never outlives the controller it captures.
    worker_.waitForDone();
}

void EffectController::StoreUndo(const TBitmap32& bitmap) {
    // Cloned, so later changes to the shown bitmap do not reach the undo copy.
    undo_ = bitmap.Clone();
    emit UndoChanged(true);
}

void EffectController::ClearUndo() {
    undo_ = TBitmap32();
    emit UndoChanged(false);
}

void EffectController::Undo() {
    // Refused while busy, because Finish would otherwise replace the picture restored here and
    // store a new undo copy.
    if (!CanUndo() || busy_) return;
    pipeline_.ReplacePicture(std::move(undo_));
    ClearUndo();
}

bool EffectController::CropSelection(const QRect& area) {
    if (busy_ || !pipeline_.HasPicture() || area.width() < 1 || area.height() < 1) return false;
    TBitmap32 crop;
    try {
        // Copied before anything changes, so a failed allocation returns with the picture, the
        // undo copy and the animation untouched.
        crop = CopyRectangle(pipeline_.Bitmap(), area.x(), area.y(), area.width(), area.height());
    } catch (const std::bad_alloc&) {
        return false;
    }
    pipeline_.AnimationTimer().stop();
    StoreUndo(pipeline_.Bitmap());
    pipeline_.ReplacePicture(std::move(crop));
    pipeline_.SetModified(true);
    return true;
}

bool EffectController::RunEffect(int id, int value, const QString& anchor, int second) {
    return Start(id, value, anchor, second);
}

bool EffectController::RunDisplayEffect(int id, int value, const QString& text, int second) {
    return Start(id, value, text, second);
}

bool EffectController::Start(int id, int value, const QString& text, int second) {
    if (busy_ || !pipeline_.HasPicture()) return false;
    // An effect without an operation would leave the picture as it is: nothing to undo, nothing
    // modified.
    const EffectRow* row = FindEffect(id);
    if (!row || !row->Available()) return false;
    // No frame may change between the copy taken here and the result.
    pipeline_.AnimationTimer().stop();
    busy_ = true;
    emit EffectStarted();
    // The job is shared because the thread pool takes copyable callables.
    struct Job {
        TBitmap32 before, result;
        QString failure;
    };
    // The clone and the serial are taken together on the GUI thread, so the worker never reads the
    // shown bitmap.
    auto job = std::make_shared<Job>(Job{pipeline_.Bitmap().Clone(), TBitmap32(), QString()});
    const std::uint64_t serial = pipeline_.PictureSerial();
    const EffectArguments arguments{value, second, text.toStdString()};
    worker_.start([this, id, arguments, serial, job] {
        try {
            // The result starts as a second clone, so that `before` stays intact as the undo copy
            // whatever the effect does to its input.
            job->result = job->before.Clone();
            ApplyEffect(id, job->result, arguments);
        } catch (const std::bad_alloc&) {
            job->failure = kTooLargeForEffect;
        } catch (const std::exception& error) {
            job->failure = QString::fromUtf8(error.what());
        }
        // Finish runs queued on the controller's thread, so busy_, undo_ and the pipeline are
        // changed only there.
        QMetaObject::invokeMethod(
            this,
            [this, serial, job] {
                Finish(serial, std::move(job->before), std::move(job->result), job->failure);
            },
            Qt::QueuedConnection);
    });
    return true;
}

ConverterOutcome EffectController::RunConverterEffect(const std::string& name) {
    if (busy_ || !pipeline_.HasPicture()) return ConverterOutcome::NotRun;
    const QString program = FindConverter();
    if (program.isEmpty()) return ConverterOutcome::NotRun;
    pipeline_.AnimationTimer().stop();
    busy_ = true;
    emit EffectStarted();
    TBitmap32 before = pipeline_.Bitmap().Clone();
    const std::uint64_t serial = pipeline_.PictureSerial();
    TBitmap32 result;
    // Only a result read back in full touches the picture and the undo copy.
    if (!ApplyConverterEffect(program, name, before, result)) {
        busy_ = false;
        emit EffectFinished();
        return ConverterOutcome::Failed;
    }
    // Events keep being handled while the converter runs, so a picture opened meanwhile still
    // makes Finish drop this result through the serial check.
    Finish(serial, std::move(before), std::move(result), QString());
    return ConverterOutcome::Done;
}

void EffectController::Finish(std::uint64_t serial, TBitmap32 before, TBitmap32 result,
                              const QString& failure) {
    busy_ = false;
    // A refused effect changes nothing: the picture, the undo copy and Modified stay. When
    // another picture was opened meanwhile, the result belongs to one no longer shown.
    if (failure.isEmpty() && serial == pipeline_.PictureSerial()) {
        undo_ = std::move(before);
        emit UndoChanged(true);
        pipeline_.ReplacePicture(std::move(result));
        pipeline_.SetModified(true);
    }
    emit EffectFinished();
    // EffectFailed comes after EffectFinished, so listeners have already left the busy state when
    // they show the message.
    if (!failure.isEmpty()) emit EffectFailed(failure);
}

void EffectController::WaitForEffect() {
    // A nested event loop handles events, the queued Finish among them, until EffectFinished quits
    // it; when idle it returns at once.
    if (!busy_) return;
    QEventLoop loop;
    connect(this, &EffectController::EffectFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

void EffectController::ShowValueDialog(int pendingId, const QString& caption, int minimum,
                                       int defaultValue, int maximum) {
    pipeline_.AnimationTimer().stop();
    pendingId_ = pendingId;
    caption_ = caption;
    minimum_ = minimum;
    defaultValue_ = defaultValue;
    maximum_ = maximum;
    // The crop starts centred on the picture.
    const TBitmap32& picture = pipeline_.Bitmap();
    // Example: a 1000 x 600 picture starts at (276, 187); a picture narrower than 447 starts at x
    // = 0, and the crop takes its whole width.
    offsetX_ = std::max(0, (picture.Width() - kPreviewWidth) / 2);
    offsetY_ = std::max(0, (picture.Height() - kPreviewHeight) / 2);
    anchorX_ = anchorY_ = -1;
    CutCrop();
    dialogShown_ = true;
}

void EffectController::CutCrop() {
    const TBitmap32& picture = pipeline_.Bitmap();
    crop_ = CopyRectangle(picture, offsetX_, offsetY_, std::min(picture.Width(), kPreviewWidth),
                          std::min(picture.Height(), kPreviewHeight));
}

void EffectController::HideValueDialog() {
    dialogShown_ = false;
    crop_ = TBitmap32();
    anchorX_ = anchorY_ = -1;
}

bool EffectController::AcceptValue(int value) {
    const bool started =
        pendingId_ < 0 ? RunDisplayEffect(pendingId_, value) : RunEffect(pendingId_, value);
    HideValueDialog();
    return started;
}

TBitmap32 EffectController::Preview(int value) const {
    TBitmap32 preview = crop_.Clone();
    try {
        // The preview effect runs on the GUI thread over the crop only, with no second value and
        // no text.
        ApplyEffect(pendingId_, preview, {value, 0, std::string()});
    } catch (const std::exception&) {
        return crop_.Clone();  // OK reports the failure; the preview shows the crop as it is
    }
    return preview;
}

void EffectController::PreviewMouseDown(int x, int y) {
    anchorX_ = x;
    anchorY_ = y;
}

bool EffectController::PreviewMouseMove(int x, int y) {
    if (anchorX_ == -1) return false;
    const TBitmap32& picture = pipeline_.Bitmap();
    // Dragging right shows what lies further left; the crop never leaves the picture.
    const int newX =
        std::max(0, std::min(offsetX_ + anchorX_ - x, picture.Width() - kPreviewWidth));
    const int newY =
        std::max(0, std::min(offsetY_ + anchorY_ - y, picture.Height() - kPreviewHeight));
    // The anchor follows the pointer, so each move pans only by the step since the last one, even
    // when the clamp swallowed that step.
    anchorX_ = x;
    anchorY_ = y;
    if (newX == offsetX_ && newY == offsetY_) return false;
    offsetX_ = newX;
    offsetY_ = newY;
    CutCrop();
    return true;
}

void EffectController::PreviewMouseUp() {
    anchorX_ = anchorY_ = -1;
}
