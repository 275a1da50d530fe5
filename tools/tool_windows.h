// The tool windows, in the order the program creates them. Most are a shell for now: their
// frame and title; the controls arrive with the features they serve, and a window that has
// them moves to a file of its own (palette_window.h, register_formats_window.h).
#pragma once

#include <QWidget>
#include <vector>

#include "tools/about_window.h"
#include "tools/avi_to_gif_window.h"
#include "tools/frames_to_gif_window.h"
#include "tools/gif_to_avi_window.h"
#include "tools/gif_to_frames_window.h"
#include "tools/palette_window.h"
#include "tools/plugins_window.h"
#include "tools/register_formats_window.h"
#include "tools/replace_pixel_window.h"
#include "tools/resize_canvas_window.h"
#include "tools/resize_window.h"
#include "tools/selector_window.h"
#include "tools/tool_window.h"
#include "tools/web_download_window.h"

class BrightnessWindow : public ToolWindow {
    Q_OBJECT

  public:
    explicit BrightnessWindow(QWidget* parent);
};

class ShortcutsWindow : public ToolWindow {
    Q_OBJECT

  public:
    explicit ShortcutsWindow(QWidget* parent);
};

// Creates every tool window, parented to the main window, in the program's order.
std::vector<ToolWindow*> CreateToolWindows(QWidget* mainWindow);
