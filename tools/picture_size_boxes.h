// The width and height boxes with their unit ("px" or "%") that Resize and Resize Canvas share.
// The unit stays as the user left it between openings; the boxes follow it: the picture's size
// in pixels, or 100 and 100 per cent.
#pragma once

#include <QComboBox>
#include <QSize>
#include <QSpinBox>
#include <QWidget>

class PictureSizeBoxes : public QWidget {
    Q_OBJECT

  public:
    // The boxes' range; sizes from it are checked again before they are used.
    static constexpr int kMaxBoxValue = 16000;

    explicit PictureSizeBoxes(QWidget* parent);

    // A new picture of this size: the boxes show it in the unit chosen.
    void SetPicture(int width, int height);
    bool Percent() const { return unitList_->currentIndex() == 1; }
    // The size the boxes ask for, in pixels: per cent of the picture rounded to the nearest
    // whole pixel (halves to even), or the numbers themselves.
    QSize NewSize() const;

    QSpinBox* WidthBox() const { return widthBox_; }
    QSpinBox* HeightBox() const { return heightBox_; }
    QComboBox* UnitList() const { return unitList_; }
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }

  private:
    void ShowUnit();

    QSpinBox* widthBox_;
    QSpinBox* heightBox_;
    QComboBox* unitList_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};

// round(value) with halves to even, limited to the int range.
int RoundHalfEven(double value);

// True (after telling the user, in a box over `parent`) when `size` is not one the resize
// effects make: "The new size must be between 1 and 16000 pixels".
bool RefuseNewSize(QWidget* parent, QSize size);
