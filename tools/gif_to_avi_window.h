// "GIF to AVI": the frames of an animated GIF as an AVI video, with the codec picked from the
// "Codec" list. The list holds the codecs that start at the picked GIF's size, "No
// Compression" first and selected.
#pragma once

#include <QListWidget>
#include <vector>

#include "app/logic/video/avi_codecs.h"
#include "tools/video_converter_window.h"

class GifToAviWindow : public VideoConverterWindow {
    Q_OBJECT

  public:
    explicit GifToAviWindow(QWidget* parent);
    void SetInputFile(const QString& fileName) override;
    void SetOutputFile(const QString& fileName) override;
    QListWidget* CodecList() const { return codecList_; }

  protected:
    QString AskInputFile() override;
    QString AskOutputFile() override;
    Conversion MakeConversion() override;
    void Opening() override;

  private:
    // Fills the list for the input GIF's size (any size while none is picked), keeping the
    // selected codec where it is still offered.
    void FillCodecList();

    QListWidget* codecList_;
    std::vector<AviCodec> codecs_;
};
