// "Download from Webpage": a page address, an output folder chosen with "...", a progress bar
// over the page's pictures, OK to run and Cancel. Cancel stops a run under way and keeps the
// window; when idle it closes the window, as the close button does. A run that got through
// its list closes the window.
#pragma once

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

#include "app/logic/web_download.h"
#include "tools/tool_window.h"

class WebDownloadWindow : public ToolWindow {
    Q_OBJECT

  public:
    explicit WebDownloadWindow(QWidget* parent);

    // Shows the window (modal, returning at once) with the timeout and caps of `options`.
    void Open(const WebDownloadOptions& options);

    // "..." asks for the folder, and messages are shown in boxes; tests replace both.
    void SetFolderProvider(std::function<QString()> provider) {
        folderProvider_ = std::move(provider);
    }
    void SetMessageShower(std::function<void(const QString&)> shower) {
        messageShower_ = std::move(shower);
    }

    WebDownload& Run() { return run_; }

  public slots:
    // Cancel, Escape and the close button: a run under way stops, an idle window closes.
    void reject() override;

  private:
    void ChooseFolder();
    void StartRun();
    void ShowMessage(const QString& message);
    void RunFinished(bool cancelled);

    QLineEdit* pageAddressEdit_;
    QLineEdit* outputFolderEdit_;
    QPushButton* browseButton_;
    QProgressBar* progressBar_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    WebDownload run_;
    std::function<QString()> folderProvider_;
    std::function<void(const QString&)> messageShower_;
};
