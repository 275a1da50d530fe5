// Running effects on the shown picture: the single undo copy, effects computed off the GUI
// thread, and the value dialog's state (pending effect, preview crop, its offset and panning).
// The window shows what this holds; tests drive it without a window.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QThreadPool>
#include <string>

#include "core/bitmap32.h"

class OpenPipeline;

// Shown when an effect's result would not fit in memory or past the raster limit.
inline const QString kTooLargeForEffect = "The picture is too large for this effect";

// What became of an effect run through the converter program.
enum class ConverterOutcome {
    Done,    // the result is shown, the picture before it is the undo copy
    NotRun,  // no picture, another effect still running, or no converter: nothing happened
    Failed,  // the program failed or its result was unusable: picture and undo copy unchanged
};

class EffectController : public QObject {
    Q_OBJECT

  public:
    // The preview image of the value dialog.
    static constexpr int kPreviewWidth = 447;
    static constexpr int kPreviewHeight = 225;

    explicit EffectController(OpenPipeline& pipeline, QObject* parent = nullptr);
    ~EffectController() override;

    // Undo: one copy, filled by every effect and emptied by Undo, an open and a save.
    bool CanUndo() const { return !undo_.Empty(); }
    const TBitmap32& UndoCopy() const { return undo_; }
    void StoreUndo(const TBitmap32& bitmap);
    void ClearUndo();
    // Undo: the undo copy becomes the picture; there is no redo.
    void Undo();

    // Starts an effect on the whole picture: positive ids through a raster, negative ones on
    // a copy of the display bitmap. The picture and the undo copy change together when the
    // effect has finished (EffectFinished); false, with nothing changed, when another effect is
    // still running, no picture is shown or the effect has no operation yet. An effect that
    // refuses the picture (one that would grow too large) changes nothing and reports
    // EffectFailed after EffectFinished.
    bool RunEffect(int id, int value, const QString& anchor = QString(), int second = 0);
    bool RunDisplayEffect(int id, int value, const QString& text = QString(), int second = 0);
    bool Busy() const { return busy_; }
    // Runs the converter effect `name` (converter_effect.h) on the whole picture. The program
    // runs while events keep being handled; until it ends Busy() is true and other effects
    // and Undo are refused.
    ConverterOutcome RunConverterEffect(const std::string& name);
    // Crop Selection: the picture becomes the rectangle `area` of itself (parts outside it are
    // transparent), the old one becomes the undo copy. False, with nothing changed, while an
    // effect runs, without a picture, for an empty area or one too large to allocate.
    bool CropSelection(const QRect& area);
    // Blocks until the running effect, if any, has been put in place (tests, closing).
    void WaitForEffect();

    // The value dialog.
    void ShowValueDialog(int pendingId, const QString& caption, int minimum, int defaultValue,
                         int maximum);
    void HideValueDialog();  // Cancel: nothing changes
    bool ValueDialogShown() const { return dialogShown_; }
    // OK: runs the pending effect with `value` on the whole picture and hides the dialog.
    bool AcceptValue(int value);
    int PendingId() const { return pendingId_; }
    const QString& Caption() const { return caption_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int DefaultValue() const { return defaultValue_; }

    // The crop as cut from the picture, and the crop with the pending effect at `value`.
    const TBitmap32& PreviewCrop() const { return crop_; }
    TBitmap32 Preview(int value) const;
    int PreviewX() const { return offsetX_; }
    int PreviewY() const { return offsetY_; }

    // Panning the preview with the mouse (coordinates in the preview image).
    void PreviewMouseDown(int x, int y);
    // True when the crop moved; the window then shows the plain crop until the mouse is up.
    bool PreviewMouseMove(int x, int y);
    void PreviewMouseUp();
    bool Dragging() const { return anchorX_ != -1; }

  signals:
    void UndoChanged(bool canUndo);
    void EffectStarted();
    void EffectFinished();
    // The message for the user, e.g. kTooLargeForEffect.
    void EffectFailed(const QString& message);

  private:
    bool Start(int id, int value, const QString& text, int second);
    void Finish(std::uint64_t serial, TBitmap32 before, TBitmap32 result, const QString& failure);
    void CutCrop();

    OpenPipeline& pipeline_;
    TBitmap32 undo_;
    QThreadPool worker_;
    bool busy_ = false;

    bool dialogShown_ = false;
    int pendingId_ = 0;
    QString caption_;
    int minimum_ = 0, maximum_ = 0, defaultValue_ = 0;
    TBitmap32 crop_;
    int offsetX_ = 0, offsetY_ = 0;
    int anchorX_ = -1, anchorY_ = -1;
};
