// "Download plugins": credits the external programs the viewer can use and installs them into
// the plug-in folder with DOWNLOAD. The work is PluginInstaller's; the window shows its
// progress and tells its outcome.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <array>

#include "app/logic/plugin_installer.h"
#include "tools/tool_window.h"

class PluginsWindow : public ToolWindow {
    Q_OBJECT

  public:
    struct Credit {
        const char* name;
        const char* author;
        const char* licence;
        const char* homePage;
    };
    // The programs the archive holds, in the order the window lists them.
    static const std::array<Credit, 10>& Credits();
    // "Recoil by ..., License: GNU/GPL" + line break + home page.
    static QString CreditText(const Credit& credit);

    explicit PluginsWindow(QWidget* parent);

    // Where DOWNLOAD installs from and to; set before the window is shown.
    void SetSource(const PluginInstaller::Source& source) { installer_.SetSource(source); }
    PluginInstaller& Installer() { return installer_; }

  private:
    void DownloadClicked();
    void CancelClicked();
    void ShowProgress(qint64 received, qint64 total);
    void InstallFinished(PluginInstaller::Outcome outcome);

    PluginInstaller installer_;
    QPushButton* downloadButton_;
    QPushButton* cancelButton_;
    QProgressBar* progress_;
};
