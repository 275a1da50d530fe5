// The main window's "Download Plugins" and "About" items: each shows its tool window, told
// where the web site and the plug-in folder are.
#include <QMenu>

#include "app/logic/plugin_runner.h"
#include "app/main_window.h"
#include "tools/about_window.h"
#include "tools/plugins_window.h"

void MainWindow::BuildPluginMenus() {
    QAction* plugins =
        mainMenu_->addAction("Download Plugins", this, [this] { ShowPluginsWindow(); });
    plugins->setObjectName("DownloadPluginsItem");
    QAction* about = mainMenu_->addAction("About", this, [this] { ShowAboutWindow(); });
    about->setObjectName("AboutItem");
}

void MainWindow::ShowPluginsWindow() {
    auto* window = findChild<PluginsWindow*>();
    if (!window) return;
    PluginInstaller::Source source;
    source.folders = PluginRunner::Instance().PluginFolders();
    source.server = settings_.server;
    source.sha256 = settings_.pluginsSha256;
    source.timeoutMs = settings_.networkTimeoutSeconds * 1000;
    window->SetSource(source);
    window->open();
}

void MainWindow::ShowAboutWindow() {
    auto* window = findChild<AboutWindow*>();
    if (!window) return;
    window->SetService(settings_.server, settings_.networkTimeoutSeconds * 1000);
    window->open();
}
