/*
 * Shows the credits for the plug-in programs and runs their download and install through the
 * window's PluginInstaller. DOWNLOAD starts the installer, whose Progress signal drives the bar
 * and whose Finished signal re-enables the button, resets or fills the bar and reports the
 * outcome. The bar has three states: 0..100 when idle, the busy range 0..0 while the size is
 * unknown, and a kibibyte range once a total arrives. Closing the window in any way emits
 * finished, which cancels the installer.
 */
#include "tools/plugins_window.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

// Title of every message box this window shows.
constexpr const char* kProgramName = "Kez's Viewer";

}  // namespace

// The array is a function-local static, built on the first call and kept for the rest of the run,
// so the returned reference never dangles.
const std::array<PluginsWindow::Credit, 10>& PluginsWindow::Credits() {
    static const std::array<Credit, 10> credits = {{
        {"Recoil", "Piotr Fusik and Adrian Matoga", "GNU/GPL", "https://recoil.sourceforge.net"},
        {"FLIF", "Jon Sneyers and Pieter Wuille", "LGPLv3+", "https://flif.info"},
        {"Potrace", "Peter Selinger", "GNU/GPL", "https://potrace.sourceforge.net"},
        {"Xpdf", "Glyph & Cog, LLC", "GNU/GPL", "https://www.xpdfreader.com"},
        {"ImageMagick", "ImageMagick Studio LLC", "ImageMagick License", "https://imagemagick.org"},
        {"dwebp", "Google Inc.", "BSD-like", "https://developers.google.com/speed/webp"},
        {"Lepton", "Dropbox, Inc.", "Apache 2.0", "https://github.com/dropbox/lepton"},
        {"BMF", "Dmitry Shkarin", "NonCommercial", "http://compression.ru/ds"},
        {"dcraw", "Dave Coffin", "Freeware", "https://www.dechifro.org/dcraw"},
        {"deark", "Jason Summers", "MIT", "https://entropymine.com/deark"},
    }};
    return credits;
}

// The four-argument arg fills %1 to %4 in one pass, so a '%' inside a name or licence is never
// taken as a placeholder.
QString PluginsWindow::CreditText(const Credit& credit) {
    return QString("%1 by %2, License: %3\n%4")
        .arg(credit.name, credit.author, credit.licence, credit.homePage);
}

PluginsWindow::PluginsWindow(QWidget* parent)
    : ToolWindow("PluginsWindow", "Download plugins", parent),
      downloadButton_(new QPushButton("DOWNLOAD", this)),
      cancelButton_(new QPushButton("CANCEL", this)),
      progress_(new QProgressBar(this)) {
    // The total is fixed text; nothing in this window changes it.
    auto* size = new QLabel("Total size: 7,6 MB", this);
    size->setObjectName("TotalSizeLabel");
    Body()->addWidget(size);

    // The credits, built once for the whole run.
    auto* credits = new QWidget(this);
    auto* list = new QVBoxLayout(credits);
    list->setSpacing(12);
    for (const Credit& credit : Credits()) {
        auto* label = new QLabel(CreditText(credit), credits);
        label->setObjectName("CreditLabel");
        // Plain text keeps each credit shown exactly as written, never read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        list->addWidget(label);
    }
    // The stretch packs the labels at the top when the scroll area is taller than the list.
    list->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("CreditList");
    scroll->setWidget(credits);
    // Lets the credits widget follow the scroll area's width, so only the vertical direction
    // scrolls.
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(420, 260);
    Body()->addWidget(scroll);

    progress_->setObjectName("DownloadProgress");
    progress_->setRange(0, 100);
    progress_->setValue(0);
    // Hidden text avoids a percentage label, which would mean nothing while the range is in
    // kibibytes or in the busy state.
    progress_->setTextVisible(false);
    Body()->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    downloadButton_->setObjectName("DownloadButton");
    cancelButton_->setObjectName("CancelButton");
    buttons->addStretch();
    buttons->addWidget(downloadButton_);
    buttons->addWidget(cancelButton_);
    Body()->addLayout(buttons);

    connect(downloadButton_, &QPushButton::clicked, this, &PluginsWindow::DownloadClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &PluginsWindow::CancelClicked);
    connect(&installer_, &PluginInstaller::Progress, this, &PluginsWindow::ShowProgress);
    connect(&installer_, &PluginInstaller::Finished, this, &PluginsWindow::InstallFinished);
    // Closing the window by any means stops a download in flight.
    connect(this, &QDialog::finished, &installer_, &PluginInstaller::Cancel);
}

void PluginsWindow::DownloadClicked() {
    if (installer_.Busy()) return;
    downloadButton_->setEnabled(false);
    // A 0..0 range makes the bar an animated busy indicator until ShowProgress gets a positive
    // total.
    progress_->setRange(0, 0);  // busy until the server announces the size
    installer_.Start();
}

void PluginsWindow::CancelClicked() {
    // reject emits finished, and the constructor's connection then calls Cancel once more.
    installer_.Cancel();
    reject();
}

void PluginsWindow::ShowProgress(qint64 received, qint64 total) {
    // A zero or negative total means the size is unknown, so the bar stays busy.
    if (total <= 0) {
        progress_->setRange(0, 0);
        return;
    }
    // The bar counts in kibibytes, so archives past 2 GiB would still fit its int range.
    progress_->setRange(
        0, int(std::min<qint64>(total / 1024 + 1, qint64(std::numeric_limits<int>::max()))));
    // The value is clamped to the maximum. For example, a total of 3,000,000 bytes gives a range
    // of 0..2930, and 1,500,000 bytes received shows as 1464.
    progress_->setValue(int(std::min<qint64>(received / 1024, progress_->maximum())));
}

void PluginsWindow::InstallFinished(PluginInstaller::Outcome outcome) {
    downloadButton_->setEnabled(true);
    // If no total ever arrived, the bar is still 0..0, and setValue below would have no visible
    // effect. Restoring 0..100 first prevents that.
    if (progress_->maximum() == 0) progress_->setRange(0, 100);
    switch (outcome) {
        case PluginInstaller::Outcome::Installed:
            progress_->setValue(progress_->maximum());
            QMessageBox::information(this, kProgramName, "Plugins installed");
            // accept closes the window only on success. On every failure the window stays open, so
            // DOWNLOAD can be pressed again.
            accept();
            return;
        case PluginInstaller::Outcome::Corrupted:
            progress_->setValue(0);
            QMessageBox::critical(this, kProgramName, "Archive is corrupted");
            return;
        case PluginInstaller::Outcome::CouldNotConnect:
            progress_->setValue(0);
            QMessageBox::critical(this, kProgramName,
                                  "Could not connect to the server. Try again later");
            return;
        case PluginInstaller::Outcome::NoFolder:
            progress_->setValue(0);
            QMessageBox::critical(
                this, kProgramName,
                "Could not create the plug-in folder " + (installer_.GetSource().folders.value(0)));
            return;
        case PluginInstaller::Outcome::Cancelled:
            progress_->setRange(0, 100);
            progress_->setValue(0);
            return;
    }
}
