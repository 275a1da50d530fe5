// "Resize": the picture's new width and height in pixels or per cent, optionally tied by the
// picture's aspect ratio, and the resampling method. OK hands the size in pixels and the
// method's name to the caller, which runs Resize Image on the picture.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <functional>

#include "tools/picture_size_boxes.h"
#include "tools/tool_window.h"

class ResizeWindow : public ToolWindow {
    Q_OBJECT

  public:
    using Apply = std::function<void(int width, int height, const QString& method)>;

    explicit ResizeWindow(QWidget* parent);

    // Shows the window (modal, returning at once) for a picture of width x height.
    void Open(int width, int height, Apply apply);

    PictureSizeBoxes* SizeBoxes() const { return sizeBoxes_; }
    QCheckBox* KeepAspectBox() const { return keepAspectBox_; }
    QString Method() const { return methodList_->currentText(); }

  private:
    // A box changed by the user: with the aspect kept, the other box follows.
    void WidthChanged(int width);
    void HeightChanged(int height);
    void OkClicked();

    PictureSizeBoxes* sizeBoxes_;
    QCheckBox* keepAspectBox_;
    QComboBox* methodList_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    Apply apply_;
};
