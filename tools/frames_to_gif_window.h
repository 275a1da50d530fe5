// "Frames to GIF": the GIF files of a folder joined into one animation. The input box holds
// the folder of the GIF the user picked followed by "[ALL].gif", which stands for all of them.
#pragma once

#include "tools/video_converter_window.h"

class FramesToGifWindow : public VideoConverterWindow {
    Q_OBJECT

  public:
    explicit FramesToGifWindow(QWidget* parent);
    void SetInputFile(const QString& fileName) override;
    void SetOutputFile(const QString& fileName) override;

  protected:
    QString AskInputFile() override;
    QString AskOutputFile() override;
    Conversion MakeConversion() override;
};
