// The main menu's "Batch Processing" items that fetch from the web: "Download images from
// Webpage" with its window.
#include <QMenu>

#include "app/logic/web_download.h"
#include "app/main_window.h"
#include "tools/web_download_window.h"

void MainWindow::BuildDownloads() {
    // Other batch tools share the sub-menu: whoever comes first makes it.
    QMenu* batch = mainMenu_->findChild<QMenu*>("BatchProcessingMenu");
    if (!batch) {
        batch = mainMenu_->addMenu("Batch Processing");
        batch->setObjectName("BatchProcessingMenu");
    }
    QAction* download = batch->addAction("Download images from Webpage");
    download->setObjectName("DownloadImagesItem");
    connect(download, &QAction::triggered, this, &MainWindow::ShowWebDownloadWindow);
}

void MainWindow::ShowWebDownloadWindow() {
    if (auto* window = findChild<WebDownloadWindow*>())
        window->Open(WebDownloadOptionsFrom(settings_));
}
