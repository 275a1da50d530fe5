// "Replace Pixel": the colour to find, the colour to put in its place and how far a pixel may
// be from the first to count. Colours are typed as "#RRGGBB" or "red, green, blue". The fields
// keep what the user typed between openings; OK hands the colours to the caller.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "core/pixel.h"
#include "tools/tool_window.h"

class ReplacePixelWindow : public ToolWindow {
    Q_OBJECT

  public:
    using Apply = std::function<void(TPixel find, TPixel replace, int threshold)>;

    explicit ReplacePixelWindow(QWidget* parent);

    // Shows the window (modal, returning at once).
    void Open(Apply apply);

    QLineEdit* FindEdit() const { return findEdit_; }
    QLineEdit* ReplaceEdit() const { return replaceEdit_; }
    QSpinBox* ThresholdBox() const { return thresholdBox_; }

  private:
    void OkClicked();

    QLineEdit* findEdit_;
    QLineEdit* replaceEdit_;
    QSpinBox* thresholdBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    Apply apply_;
};
