// "AVI to GIF": every second frame of a video, at most 1000, as an animated GIF.
#pragma once

#include "tools/video_converter_window.h"

class AviToGifWindow : public VideoConverterWindow {
    Q_OBJECT

  public:
    explicit AviToGifWindow(QWidget* parent);
    void SetOutputFile(const QString& fileName) override;

  protected:
    QString AskInputFile() override;
    QString AskOutputFile() override;
    Conversion MakeConversion() override;
};
