// The main menu's "Register formats": the window that registers the viewer with the desktop
// for the extensions the user picks.
#include "app/main_window.h"
#include "tools/register_formats_window.h"

void MainWindow::BuildRegistrationMenu() {
    QAction* item =
        mainMenu_->addAction("Register formats", this, [this] { ShowRegisterFormatsWindow(); });
    item->setObjectName("RegisterFormatsItem");
}

void MainWindow::ShowRegisterFormatsWindow() {
    // The tool windows are made after the main window, so the window is looked up on use.
    if (auto* window = findChild<RegisterFormatsWindow*>()) window->open();
}
