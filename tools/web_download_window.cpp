/*
 * Builds the download window and drives its WebDownload member, run_. StartRun passes the address
 * and folder to run_.Start, which either starts a run or returns a refusal message. Progress comes
 * back through run_'s signals: AddressesCollected sizes the bar and ImageFinished advances it.
 * PageFailed shows a message and re-enables OK, and Finished re-enables OK and closes the window
 * unless the run was cancelled. The folder dialog and message box are std::function members with
 * dialog defaults, so tests can replace them.
 */
#include "tools/web_download_window.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>

WebDownloadWindow::WebDownloadWindow(QWidget* parent)
    : ToolWindow("WebDownloadWindow", "Download from Webpage", parent),
      pageAddressEdit_(new QLineEdit(this)),
      outputFolderEdit_(new QLineEdit(this)),
      browseButton_(new QPushButton("...", this)),
      progressBar_(new QProgressBar(this)),
      okButton_(new QPushButton("OK", this)),
      cancelButton_(new QPushButton("Cancel", this)) {
    pageAddressEdit_->setObjectName("PageAddressEdit");
    pageAddressEdit_->setMinimumWidth(360);
    outputFolderEdit_->setObjectName("OutputFolderEdit");
    outputFolderEdit_->setReadOnly(true);
    browseButton_->setObjectName("BrowseFolderButton");
    browseButton_->setFixedWidth(32);
    progressBar_->setObjectName("DownloadProgress");
    progressBar_->setTextVisible(false);
    okButton_->setObjectName("OkButton");
    okButton_->setDefault(true);
    cancelButton_->setObjectName("CancelButton");

    auto* fields = new QGridLayout();
    fields->addWidget(new QLabel("Input file", this), 0, 0);
    fields->addWidget(pageAddressEdit_, 0, 1, 1, 2);
    fields->addWidget(new QLabel("Output file", this), 1, 0);
    fields->addWidget(outputFolderEdit_, 1, 1);
    fields->addWidget(browseButton_, 1, 2);
    Body()->addLayout(fields);
    Body()->addWidget(progressBar_);
    AddButtonRow({okButton_, cancelButton_});

    // The dialog opens at the folder already chosen, if any.
    folderProvider_ = [this] {
        return QFileDialog::getExistingDirectory(this, "Output folder", outputFolderEdit_->text());
    };
    messageShower_ = [this](const QString& message) {
        QMessageBox::warning(this, "Kez's Viewer", message);
    };
    connect(browseButton_, &QPushButton::clicked, this, &WebDownloadWindow::ChooseFolder);
    connect(okButton_, &QPushButton::clicked, this, &WebDownloadWindow::StartRun);
    connect(cancelButton_, &QPushButton::clicked, this, &WebDownloadWindow::reject);
    connect(&run_, &WebDownload::AddressesCollected, this, [this](int count) {
        // max(count, 1) keeps a page with no addresses at 0..1 rather than Qt's busy indicator.
        progressBar_->setRange(0, std::max(count, 1));
        progressBar_->setValue(0);
    });
    connect(&run_, &WebDownload::ImageFinished, this,
            [this](int index) { progressBar_->setValue(index + 1); });
    connect(&run_, &WebDownload::PageFailed, this, &WebDownloadWindow::ShowMessage);
    // A second slot on the same signal; on failure both the message and the re-enabled OK button
    // follow.
    connect(&run_, &WebDownload::PageFailed, this, [this] { okButton_->setEnabled(true); });
    connect(&run_, &WebDownload::Finished, this, &WebDownloadWindow::RunFinished);
}

void WebDownloadWindow::Open(const WebDownloadOptions& options) {
    // Options are set at each opening, so each run uses those given to the latest Open.
    run_.SetOptions(options);
    progressBar_->setRange(0, 1);
    progressBar_->setValue(0);
    okButton_->setEnabled(true);
    open();
}

void WebDownloadWindow::ChooseFolder() {
    // Without a provider the name is empty and the folder box keeps its text.
    const QString folder = folderProvider_ ? folderProvider_() : QString();
    if (!folder.isEmpty()) outputFolderEdit_->setText(folder);
}

void WebDownloadWindow::StartRun() {
    if (run_.Running()) return;
    const QString refusal = run_.Start(pageAddressEdit_->text(), outputFolderEdit_->text());
    // A non-empty refusal means nothing started, so OK stays enabled.
    if (!refusal.isEmpty()) return ShowMessage(refusal);
    okButton_->setEnabled(false);
}

void WebDownloadWindow::ShowMessage(const QString& message) {
    if (messageShower_) messageShower_(message);
}

void WebDownloadWindow::RunFinished(bool cancelled) {
    okButton_->setEnabled(true);
    // A cancelled run leaves the window open for another try.
    if (!cancelled) accept();
}

void WebDownloadWindow::reject() {
    // Only asks the run to stop; the window stays open until run_ reports Finished.
    if (run_.Running())
        run_.Cancel();
    else
        ToolWindow::reject();
}
