#include "tools/tool_windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TRegisterPop::TRegisterPop(QWidget* parent)
    : TToolWindow("RegisterPop", "Register file types", parent) {}

TAboutPop::TAboutPop(QWidget* parent) : TToolWindow("AboutPop", "About", parent) {}

TResizePop::TResizePop(QWidget* parent) : TToolWindow("ResizePop", "Resize", parent) {}

TResizeCanvasPop::TResizeCanvasPop(QWidget* parent)
    : TToolWindow("ResizeCanvasPop", "Resize canvas", parent) {}

TAVI_GIFPop::TAVI_GIFPop(QWidget* parent) : TToolWindow("AVI_GIFPop", "AVI to GIF", parent) {}

TGIF_framesPop::TGIF_framesPop(QWidget* parent)
    : TToolWindow("GIF_framesPop", "GIF to frames", parent) {}

TFrames_GIFPop::TFrames_GIFPop(QWidget* parent)
    : TToolWindow("Frames_GIFPop", "Frames to GIF", parent) {}

TDownload2Pop::TDownload2Pop(QWidget* parent)
    : TToolWindow("Download2Pop", "Download images", parent) {}

TReplacePop::TReplacePop(QWidget* parent) : TToolWindow("ReplacePop", "Replace pixel", parent) {}

TGIF_AVIPop::TGIF_AVIPop(QWidget* parent) : TToolWindow("GIF_AVIPop", "GIF to AVI", parent) {}

TSelectorPop::TSelectorPop(QWidget* parent) : TToolWindow("SelectorPop", "Selector", parent) {}

TBrighnessPop::TBrighnessPop(QWidget* parent) : TToolWindow("BrighnessPop", "Brightness", parent) {}

TShortcutsPop::TShortcutsPop(QWidget* parent)
    : TToolWindow("ShortcutsPop", "Keyboard shortcuts", parent) {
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
        {"F", "Fit to Sceen"},
        {"Shift + X", "Crop Selection"},
    };
    auto* table = new QGridLayout();
    table->setHorizontalSpacing(24);
    int row = 0;
    for (const auto& binding : kBindings) {
        auto* key = new QLabel(binding[0], this);
        key->setStyleSheet("font-weight: bold;");
        table->addWidget(key, row, 0);
        table->addWidget(new QLabel(binding[1], this), row++, 1);
    }
    Body()->addLayout(table);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ShortcutsOk");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    Body()->addWidget(ok, 0, Qt::AlignRight);
}

TPluginsPop::TPluginsPop(QWidget* parent) : TToolWindow("PluginsPop", "Plug-ins", parent) {}

TPalettePop::TPalettePop(QWidget* parent) : TToolWindow("PalettePop", "Palette", parent) {}

std::vector<TToolWindow*> CreateToolWindows(QWidget* mainWindow) {
    return {
        new TRegisterPop(mainWindow),   new TAboutPop(mainWindow),
        new TResizePop(mainWindow),     new TResizeCanvasPop(mainWindow),
        new TAVI_GIFPop(mainWindow),    new TGIF_framesPop(mainWindow),
        new TFrames_GIFPop(mainWindow), new TDownload2Pop(mainWindow),
        new TReplacePop(mainWindow),    new TGIF_AVIPop(mainWindow),
        new TSelectorPop(mainWindow),   new TBrighnessPop(mainWindow),
        new TShortcutsPop(mainWindow),  new TPluginsPop(mainWindow),
        new TPalettePop(mainWindow),
    };
}
