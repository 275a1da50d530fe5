// "GIF to frames": every frame of an animated GIF as a GIF of its own. The output box holds the
// chosen name with "[NUM]" before its extension; the frames are numbered from 1 there.
#pragma once

#include "tools/video_converter_window.h"

class GifToFramesWindow : public VideoConverterWindow {
    Q_OBJECT

  public:
    explicit GifToFramesWindow(QWidget* parent);
    void SetOutputFile(const QString& fileName) override;

  protected:
    QString AskInputFile() override;
    QString AskOutputFile() override;
    Conversion MakeConversion() override;
};
