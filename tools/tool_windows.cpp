/*
 * Provides the two simple tool windows and the factory that creates every tool window. Brightness
 * has only the shared frame. Shortcuts lists key bindings in a two-column grid, with the key in
 * bold, above an OK button.
 */
#include "tools/tool_windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

BrightnessWindow::BrightnessWindow(QWidget* parent)
    : ToolWindow("BrightnessWindow", "Brightness", parent) {}

ShortcutsWindow::ShortcutsWindow(QWidget* parent)
    : ToolWindow("ShortcutsWindow", "Keyboard shortcuts", parent) {
    // Each entry pairs a key with its action, and the grid shows them in this order, one row each.
    static const char* const kBindings[][2] = {
        {"Ctrl + O", "Open file"},
        {"Ctrl + S", "Save file as"},
        {"Ctrl + B", "Browse files"},
        {"Ctrl + P", "Print file"},
        {"Ctrl + C", "Copy to Clipboard"},
        {"Ctrl + V", "Paste from Clipboard"},
        {"+", "Zoom in"},
        {"-", "Zoom out"},
        {"Del", "Delete opened file"},
        {"F9", "Delete without confirmation"},
        {"BkSpace", "Previous file"},
        {"Space", "Next file"},
        {"Home", "First file"},
        {"End", "Last file"},
        {"F11", "Enter/leave fullscreen"},
        {"Escape", "Leave fullscreen / Hide Selector"},
        {"E", "Show Effects"},
        {"F", "Fit to Screen"},
        {"Shift + X", "Crop Selection"},
    };
    auto* table = new QGridLayout();
    table->setHorizontalSpacing(24);
    int row = 0;
    for (const auto& binding : kBindings) {
        auto* key = new QLabel(binding[0], this);
        key->setStyleSheet("font-weight: bold;");
        table->addWidget(key, row, 0);
        // The row advances only after both labels of a binding are placed.
        table->addWidget(new QLabel(binding[1], this), row++, 1);
    }
    Body()->addLayout(table);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ShortcutsOk");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Alignment keeps OK at its natural size on the right instead of stretching across the body.
    Body()->addWidget(ok, 0, Qt::AlignRight);
}

// Each window is parented to mainWindow, so Qt deletes them along with it. The vector only lists
// them, in creation order, and owns none of them.
std::vector<ToolWindow*> CreateToolWindows(QWidget* mainWindow) {
    return {
        new RegisterFormatsWindow(mainWindow), new AboutWindow(mainWindow),
        new ResizeWindow(mainWindow),          new ResizeCanvasWindow(mainWindow),
        new AviToGifWindow(mainWindow),        new GifToFramesWindow(mainWindow),
        new FramesToGifWindow(mainWindow),     new WebDownloadWindow(mainWindow),
        new ReplacePixelWindow(mainWindow),    new GifToAviWindow(mainWindow),
        new SelectorWindow(mainWindow),        new BrightnessWindow(mainWindow),
        new ShortcutsWindow(mainWindow),       new PluginsWindow(mainWindow),
        new PaletteWindow(mainWindow),
    };
}
