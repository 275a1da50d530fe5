// The tool windows, in the order the program creates them. Each is a shell for now: its frame
// and title; the controls arrive with the features they serve.
#pragma once

#include <QWidget>
#include <vector>

#include "tools/tool_window.h"

class TRegisterPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TRegisterPop(QWidget* parent);
};

class TAboutPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TAboutPop(QWidget* parent);
};

class TResizePop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TResizePop(QWidget* parent);
};

class TResizeCanvasPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TResizeCanvasPop(QWidget* parent);
};

class TAVI_GIFPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TAVI_GIFPop(QWidget* parent);
};

class TGIF_framesPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TGIF_framesPop(QWidget* parent);
};

class TFrames_GIFPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TFrames_GIFPop(QWidget* parent);
};

class TDownload2Pop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TDownload2Pop(QWidget* parent);
};

class TReplacePop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TReplacePop(QWidget* parent);
};

class TGIF_AVIPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TGIF_AVIPop(QWidget* parent);
};

class TSelectorPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TSelectorPop(QWidget* parent);
};

class TBrighnessPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TBrighnessPop(QWidget* parent);
};

class TShortcutsPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TShortcutsPop(QWidget* parent);
};

class TPluginsPop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TPluginsPop(QWidget* parent);
};

class TPalettePop : public TToolWindow {
    Q_OBJECT

  public:
    explicit TPalettePop(QWidget* parent);
};

// Creates every tool window, parented to the main window, in the program's order.
std::vector<TToolWindow*> CreateToolWindows(QWidget* mainWindow);
