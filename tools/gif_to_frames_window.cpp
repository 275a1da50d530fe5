/*
 * Window that splits an animated GIF into one GIF per frame. The output box holds a name pattern
 * with kFrameNumberMark before .gif, and MakeConversion hands that pattern and the input path to
 * SplitGifIntoFrames.
 */
#include "tools/gif_to_frames_window.h"

#include <QFileDialog>

#include "app/logic/video/gif_frames.h"
#include "core/file_names.h"

GifToFramesWindow::GifToFramesWindow(QWidget* parent)
    : VideoConverterWindow("GifToFramesWindow", "GIF to frames", parent) {}

void GifToFramesWindow::SetOutputFile(const QString& fileName) {
    // The extension is replaced by the mark followed by .gif, so frames.gif becomes frames, then
    // the mark, then .gif.
    VideoConverterWindow::SetOutputFile(QString::fromStdString(
        ChangeFileExt(fileName.toStdString(), std::string(kFrameNumberMark) + ".gif")));
}

QString GifToFramesWindow::AskInputFile() {
    // The open dialog starts from whatever the input box already holds.
    return QFileDialog::getOpenFileName(this, "Open", InputBox()->text(),
                                        "GIF - Animated GI (*.gif)");
}

QString GifToFramesWindow::AskOutputFile() {
    return QFileDialog::getSaveFileName(this, "Save As", QString(), "GIF - Animated GIF (*.gif)");
}

VideoConverterWindow::Conversion GifToFramesWindow::MakeConversion() {
    const std::string input = InputBox()->text().toStdString();
    const std::string pattern = OutputBox()->text().toStdString();
    // Either box empty gives no conversion; the job keeps its own copies of both strings.
    if (input.empty() || pattern.empty()) return nullptr;
    return [input, pattern](ConversionControl& control) {
        return SplitGifIntoFrames(input, pattern, control);
    };
}
