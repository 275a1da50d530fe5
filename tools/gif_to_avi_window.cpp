/*
 * Window that turns an animated GIF into an AVI with a codec chosen from the list. codecs_ and the
 * list's rows are kept in step, row i showing codecs_[i]. The constructor seeds one uncompressed
 * entry, and FillCodecList replaces both whenever the window opens or a new input is set, asking
 * ListAviCodecs for the codecs that suit the GIF's screen size. MakeConversion copies the chosen
 * codec into the job.
 */
#include "tools/gif_to_avi_window.h"

#include <QFileDialog>
#include <QLabel>

#include "app/logic/video/gif_to_avi.h"
#include "core/file_names.h"
#include "core/mapped_file.h"
#include "readers/general/gif_decoder.h"

namespace {

// The screen size of a GIF file, or 0 x 0 when it is not one.
QSize GifScreenSize(const QString& fileName) {
    MappedFile file(PathFromUtf8(fileName.toStdString()), std::int64_t(1) << 31);
    if (file.GetStatus() != MappedFile::Status::Ok) return {};
    // Only the screen size is read from the decoded result; a file that fails to map or decode
    // gives 0 x 0.
    const auto animation = DecodeGif(file.Bytes().data(), file.Bytes().size(), 1);
    if (!animation) return {};
    return {animation->screenWidth, animation->screenHeight};
}

}  // namespace

GifToAviWindow::GifToAviWindow(QWidget* parent)
    : VideoConverterWindow("GifToAviWindow", "GIF to AVI", parent),
      codecList_(new QListWidget(this)) {
    codecList_->setObjectName("CodecList");
    codecList_->setMinimumHeight(120);
    // Between the file boxes and the progress bar.
    Body()->insertWidget(1, new QLabel("Codec", this));
    Body()->insertWidget(2, codecList_);
    // The list starts with one uncompressed entry, so a conversion can be made before the list is
    // first filled.
    codecs_ = {AviCodec{"", "rawvideo"}};
    codecList_->addItem(kNoCompression);
    codecList_->setCurrentRow(0);
}

void GifToAviWindow::Opening() {
    FillCodecList();
}

void GifToAviWindow::SetInputFile(const QString& fileName) {
    VideoConverterWindow::SetInputFile(fileName);
    FillCodecList();
}

void GifToAviWindow::SetOutputFile(const QString& fileName) {
    VideoConverterWindow::SetOutputFile(
        QString::fromStdString(ChangeFileExt(fileName.toStdString(), ".avi")));
}

void GifToAviWindow::FillCodecList() {
    // The text, not the row, is kept, because the new list may hold other codecs in other rows.
    const QString selected = codecList_->currentItem() ? codecList_->currentItem()->text() : "";
    QSize size = InputBox()->text().isEmpty() ? QSize() : GifScreenSize(InputBox()->text());
    // With no GIF, or one that cannot be read, the codecs are asked about a 64 x 64 picture.
    if (size.isEmpty()) size = QSize(64, 64);
    codecs_ = ListAviCodecs(size.width(), size.height());
    codecList_->clear();
    int row = 0;
    for (const AviCodec& codec : codecs_) {
        const QString entry = QString::fromStdString(codec.Entry());
        if (entry == selected) row = codecList_->count();
        codecList_->addItem(entry);
    }
    // Row 0 when the earlier choice is no longer listed, as on the first fill.
    codecList_->setCurrentRow(row);
}

QString GifToAviWindow::AskInputFile() {
    return QFileDialog::getOpenFileName(this, "Open", QString(), "GIF - Animated GIF (*.gif)");
}

QString GifToAviWindow::AskOutputFile() {
    return QFileDialog::getSaveFileName(this, "Save As", QString(), "AVI - Windows AVI (*.avi)");
}

VideoConverterWindow::Conversion GifToAviWindow::MakeConversion() {
    const std::string input = InputBox()->text().toStdString();
    const std::string output = OutputBox()->text().toStdString();
    if (input.empty() || output.empty()) return nullptr;
    const int row = codecList_->currentRow();
    // A row outside codecs_ falls back to the first codec.
    const AviCodec codec =
        row > 0 && row < int(codecs_.size()) ? codecs_[std::size_t(row)] : codecs_.front();
    return [input, output, codec](ConversionControl& control) {
        return ConvertGifToAvi(input, output, codec, control);
    };
}
