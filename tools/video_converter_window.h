// The frame shared by the four video converter windows: read-only "Input file" and "Output
// file" boxes filled by their "..." buttons, a progress bar, OK and Cancel. OK runs the
// window's conversion on a worker thread and stays disabled until it ends; Cancel stops a
// running conversion after the frame it is working on (the window stays open), and closes the
// window otherwise. A conversion that succeeds closes the window; a failure shows its message
// and leaves the window open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <functional>
#include <memory>

#include "app/logic/video/video_conversion.h"
#include "tools/tool_window.h"

class VideoConverterWindow : public ToolWindow {
    Q_OBJECT

  public:
    using Conversion = std::function<ConversionOutcome(ConversionControl&)>;

    VideoConverterWindow(const QString& objectName, const QString& title, QWidget* parent);
    ~VideoConverterWindow() override;

    // Shows the window modally, returning at once.
    void Open();

    // What the "..." buttons do once the user has picked a file: the boxes get the texts the
    // window makes of the names (an output pattern, a folder's stand-in, the right extension).
    virtual void SetInputFile(const QString& fileName);
    virtual void SetOutputFile(const QString& fileName);

    QLineEdit* InputBox() const { return inputBox_; }
    QLineEdit* OutputBox() const { return outputBox_; }
    QProgressBar* ProgressBar() const { return progressBar_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    bool Running() const { return worker_ != nullptr; }
    // The message of the last failure, as it was shown.
    const QString& LastFailure() const { return lastFailure_; }

    // Cancel and the close button: stop a running conversion, else close.
    void reject() override;

  signals:
    // A conversion ended (succeeded, failed or was cancelled); for tests and the caller.
    void ConversionEnded(int status);

  protected:
    // The dialogs of the "..." buttons; each returns the chosen name, or empty.
    virtual QString AskInputFile() = 0;
    virtual QString AskOutputFile() = 0;
    // The conversion OK runs, from the boxes' texts; empty when the boxes do not name one yet.
    virtual Conversion MakeConversion() = 0;
    // Called when the window opens; windows with more controls fill them here.
    virtual void Opening() {}

  private:
    void OkClicked();
    void Finished();

    QLineEdit* inputBox_;
    QLineEdit* outputBox_;
    QProgressBar* progressBar_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QThread* worker_ = nullptr;
    std::shared_ptr<ConversionControl> control_;
    ConversionOutcome outcome_;  // written by the worker, read once it has finished
    QString lastFailure_;
};
