// "Website Screenshot" and "Youtube Screenshot": the address asked for, the picture fetched
// with a busy bar and Cancel. "Create Screen Saver": the runtime fetched, then the file.
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>

#include "app/logic/capture_commands.h"
#include "app/logic/screen_saver.h"
#include "app/logic/web_capture.h"
#include "app/main_window.h"

namespace {

// The address typed into the input box; empty when the user cancels or types nothing.
QString AskAddress(QWidget* parent, const QString& title) {
    // Surrounding spaces are dropped, so an entry of only blanks counts as empty.
    return QInputDialog::getText(parent, title, "URL").trimmed();
}

}  // namespace

// A cancelled fetch closes silently and any other failure shows its message; only an Ok status
// shows the picture.
void MainWindow::ShowWebCapture(WebCapture capture) {
    if (capture.status == WebReply::Cancelled) return;
    if (capture.status != WebReply::Ok) {
        QMessageBox::warning(this, "Kez's Viewer", capture.message);
        return;
    }
    ShowScreenshot(pipeline_, effects_, std::move(capture.picture));
}

void MainWindow::WebsiteScreenshot() {
    // The undo history is cleared before asking, so it is gone even if the user then cancels.
    effects_.ClearUndo();
    const QString typed = AskAddress(this, "Enter URL to a webpage");
    if (typed.isEmpty()) return;
    if (!WebAddress(typed).isValid()) {
        QMessageBox::warning(this, "Kez's Viewer", kUnsupportedProtocol);
        return;
    }
    // With a screenshot service set, the picture is fetched from it over the network; otherwise
    // Chromium renders the page.
    if (!settings_.screenshotService.isEmpty()) {
        WebFetcher fetcher(settings_.networkTimeoutSeconds);
        // A 0 to 0 range makes the dialog a busy bar. Its Cancel stops the fetcher, and the
        // fetcher's Busy signal shows or hides it.
        QProgressDialog busy("Fetching the screenshot...", "Cancel", 0, 0, this);
        busy.setObjectName("WebBusy");
        busy.setWindowModality(Qt::WindowModal);
        connect(&busy, &QProgressDialog::canceled, &fetcher, &WebFetcher::Cancel);
        connect(&fetcher, &WebFetcher::Busy, &busy, &QWidget::setVisible);
        ShowWebCapture(ServiceScreenshot(fetcher, settings_.screenshotService, typed));
        return;
    }
    // The page is rendered by Chromium; the status panel's Cancel ends it.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    WebCapture capture = ChromiumScreenshot(typed);
    // The busy cursor is restored before any message box can appear.
    QApplication::restoreOverrideCursor();
    ShowWebCapture(std::move(capture));
}

void MainWindow::VideoScreenshot() {
    // Without a server setting the item does nothing, not even clear the undo history.
    if (settings_.server.isEmpty()) return;
    effects_.ClearUndo();
    const QString typed = AskAddress(this, "Enter URL to a Youtube video");
    if (typed.isEmpty()) return;
    if (!WebAddress(typed).isValid()) {
        QMessageBox::warning(this, "Kez's Viewer", kUnsupportedProtocol);
        return;
    }
    WebFetcher fetcher(settings_.networkTimeoutSeconds);
    QProgressDialog busy("Fetching the thumbnail...", "Cancel", 0, 0, this);
    busy.setObjectName("WebBusy");
    busy.setWindowModality(Qt::WindowModal);
    connect(&busy, &QProgressDialog::canceled, &fetcher, &WebFetcher::Cancel);
    connect(&fetcher, &WebFetcher::Busy, &busy, &QWidget::setVisible);
    ShowWebCapture(VideoThumbnail(fetcher, settings_.server, typed));
}

void MainWindow::CreateScreenSaver() {
    // Without a picture nothing is fetched.
    if (!pipeline_.HasPicture()) return;
    QByteArray runtime;
    {
        WebFetcher fetcher(settings_.networkTimeoutSeconds);
        QProgressDialog busy("Fetching the screen-saver program...", "Cancel", 0, 0, this);
        busy.setObjectName("WebBusy");
        busy.setWindowModality(Qt::WindowModal);
        connect(&busy, &QProgressDialog::canceled, &fetcher, &WebFetcher::Cancel);
        connect(&fetcher, &WebFetcher::Busy, &busy, &QWidget::setVisible);
        runtime = DownloadRuntime(fetcher, settings_.server, settings_.screensaverRuntimeSha256);
    }
    // An empty runtime means the download gave nothing usable, and nothing is written.
    if (runtime.isEmpty()) {
        QMessageBox::critical(this, "Kez's Viewer", kRuntimeMissing);
        return;
    }
    QFileDialog dialog(this, "Create Screen Saver");
    dialog.setObjectName("ScreenSaverDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter("Screen Saver (*.scr)");
    dialog.setDefaultSuffix("scr");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // A running effect is waited for, so the file gets the finished bitmap.
    effects_.WaitForEffect();
    const QString error =
        WriteScreenSaver(dialog.selectedFiles().front(), runtime, pipeline_.Bitmap());
    // An empty error string means the file was written.
    if (!error.isEmpty()) QMessageBox::critical(this, "Kez's Viewer", error);
}
