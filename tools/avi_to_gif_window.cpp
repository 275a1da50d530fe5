/*
 * Window that turns an AVI video into an animated GIF; VideoConverterWindow calls these overrides
 * for the file dialogs, the output name and the job to run.
 */
#include "tools/avi_to_gif_window.h"

#include <QFileDialog>

#include "app/logic/video/avi_to_gif.h"
#include "core/file_names.h"

AviToGifWindow::AviToGifWindow(QWidget* parent)
    : VideoConverterWindow("AviToGifWindow", "AVI to GIF", parent) {}

void AviToGifWindow::SetOutputFile(const QString& fileName) {
    // Whatever name arrives, the output box gets it with a .gif extension.
    VideoConverterWindow::SetOutputFile(
        QString::fromStdString(ChangeFileExt(fileName.toStdString(), ".gif")));
}

QString AviToGifWindow::AskInputFile() {
    return QFileDialog::getOpenFileName(this, "Open", QString(), "AVI - Windows AVI (*.avi)");
}

QString AviToGifWindow::AskOutputFile() {
    return QFileDialog::getSaveFileName(this, "Save As", QString(), "GIF - Animated GIF (*.gif)");
}

VideoConverterWindow::Conversion AviToGifWindow::MakeConversion() {
    const std::string input = InputBox()->text().toStdString();
    const std::string output = OutputBox()->text().toStdString();
    // Either box empty gives no conversion; the paths are copied into the job, so later edits to
    // the boxes do not reach it.
    if (input.empty() || output.empty()) return nullptr;
    return [input, output](ConversionControl& control) {
        return ConvertAviToGif(input, output, control);
    };
}
