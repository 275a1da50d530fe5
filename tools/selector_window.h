// "Resize Selector": the selection frame's width and height in picture pixels. The boxes keep
// their values between openings (1 and 1 at first); OK hands them to the caller, which sizes
// the frame from its rounded corner.
#pragma once

#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "tools/tool_window.h"

class SelectorWindow : public ToolWindow {
    Q_OBJECT

  public:
    static constexpr int kMaxSide = 2500;
    using Apply = std::function<void(int width, int height)>;

    explicit SelectorWindow(QWidget* parent);

    // Shows the window (modal, returning at once).
    void Open(Apply apply);

    QSpinBox* WidthBox() const { return widthBox_; }
    QSpinBox* HeightBox() const { return heightBox_; }

  private:
    void OkClicked();

    QSpinBox* widthBox_;
    QSpinBox* heightBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    Apply apply_;
};
