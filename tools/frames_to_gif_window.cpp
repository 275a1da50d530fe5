/*
 * Window that joins a folder's GIF files into one animation. Picking any GIF puts that file's
 * folder followed by kAllGifs into the input box. MakeConversion takes only the folder back out of
 * the box, so which file was picked plays no part in the job.
 */
#include "tools/frames_to_gif_window.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/logic/video/gif_frames.h"
#include "core/file_names.h"

namespace {
constexpr const char* kAllGifs = "[ALL].gif";
}

FramesToGifWindow::FramesToGifWindow(QWidget* parent)
    : VideoConverterWindow("FramesToGifWindow", "Frames to GIF", parent) {}

void FramesToGifWindow::SetInputFile(const QString& fileName) {
    // absolutePath drops the file name: picking /pics/a.gif puts /pics/[ALL].gif in the box.
    VideoConverterWindow::SetInputFile(QFileInfo(fileName).absolutePath() + "/" + kAllGifs);
}

void FramesToGifWindow::SetOutputFile(const QString& fileName) {
    VideoConverterWindow::SetOutputFile(
        QString::fromStdString(ChangeFileExt(fileName.toStdString(), ".gif")));
}

QString FramesToGifWindow::AskInputFile() {
    return QFileDialog::getOpenFileName(this, "Open", QString(), "GIF - Animated GI (*.gif)");
}

QString FramesToGifWindow::AskOutputFile() {
    return QFileDialog::getSaveFileName(this, "Save As", QString(), "GIF - Animated GIF (*.gif)");
}

VideoConverterWindow::Conversion FramesToGifWindow::MakeConversion() {
    const QString input = InputBox()->text();
    const std::string output = OutputBox()->text().toStdString();
    if (input.isEmpty() || output.empty()) return nullptr;
    // Only the folder of what the box holds reaches JoinGifs, so a path typed by hand works as
    // long as its folder is the right one.
    const std::string folder = QFileInfo(input).absolutePath().toStdString();
    return
        [folder, output](ConversionControl& control) { return JoinGifs(folder, output, control); };
}
