// The main menu's "Convert video": four windows that convert files between animated GIF,
// single frames and AVI video, whatever picture the view shows.
#include "app/main_window.h"
#include "tools/avi_to_gif_window.h"
#include "tools/frames_to_gif_window.h"
#include "tools/gif_to_avi_window.h"
#include "tools/gif_to_frames_window.h"

namespace {

// The tool windows are made after the main window, so each is looked up on use.
template <typename Window>
void OpenConverter(QWidget* mainWindow) {
    if (auto* window = mainWindow->findChild<Window*>()) window->Open();
}

}  // namespace

void MainWindow::BuildVideoMenu() {
    convertVideoMenu_ = mainMenu_->addMenu("Convert video");
    convertVideoMenu_->setObjectName("ConvertVideoMenu");
    const struct {
        const char* objectName;
        const char* caption;
        void (*open)(QWidget*);
    } items[] = {
        {"GifToAviItem", ".GIF to .AVI", &OpenConverter<GifToAviWindow>},
        {"AviToGifItem", ".AVI to .GIF", &OpenConverter<AviToGifWindow>},
        {"GifToFramesItem", ".GIF to frames", &OpenConverter<GifToFramesWindow>},
        {"FramesToGifItem", "frames to GIF", &OpenConverter<FramesToGifWindow>},
    };
    for (const auto& item : items) {
        QAction* action = convertVideoMenu_->addAction(item.caption, this,
                                                       [this, open = item.open] { open(this); });
        action->setObjectName(item.objectName);
    }
}
